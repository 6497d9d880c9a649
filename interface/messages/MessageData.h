#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace quillory::lindrel {

enum class EMessageType : std::int32_t { Simple = 0, MagicWand = 1 };

// The player's answer; Yes (0) means confirmed.
enum class UIMessageResponse : std::int32_t { Yes = 0, No = 1, Cancel = 2 };

using UIMessageCallback = std::function<void(UIMessageResponse result)>;

// One question or notice for the message screen.
struct MessageData {
    MessageData() = default;
    MessageData(EMessageType type, std::string titleKey, std::string messageKey, std::string yesKey,
                std::string cancelKey, std::string noKey, UIMessageCallback result,
                bool titleLiteral = false, bool messageLiteral = false, bool showKing = false)
        : Type(type),
          TitleKey(std::move(titleKey)),
          TitleLiteral(titleLiteral),
          MessageKey(std::move(messageKey)),
          MessageLiteral(messageLiteral),
          YesKey(std::move(yesKey)),
          CancelKey(std::move(cancelKey)),
          NoKey(std::move(noKey)),
          Result(std::move(result)),
          ShowKing(showKing) {}

    EMessageType Type = EMessageType::Simple;
    // A localization key, or the final text when TitleLiteral is set; empty: no title.
    std::string TitleKey;
    bool TitleLiteral = false;
    // Likewise; MessageLiteral also makes the three button labels final texts.
    std::string MessageKey;
    bool MessageLiteral = false;
    // Button labels; an empty CancelKey or NoKey means that button is absent.
    std::string YesKey;
    std::string CancelKey;
    std::string NoKey;
    // The caller's callback.
    UIMessageCallback Result;
    // Set by the message screen when it opens; the buttons answer through it.
    std::shared_ptr<UIMessageCallback> CB;
    // Show the mascot beside the message.
    bool ShowKing = false;
};

}  // namespace quillory::lindrel
