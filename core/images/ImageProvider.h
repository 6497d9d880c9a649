#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>

#include "core/config/ThemeCategory.h"
#include "engine/sdl/DrawList.h"

namespace quillory::engine {
class Renderer2D;
}

namespace quillory::lindrel {

// A picture the provider makes. Until `Ready` it shows nothing; a picture whose image is
// missing or does not decode becomes Ready with no texture and `Failed` set.
struct ProvidedPicture {
    engine::TextureId Texture{};  // none headless, and for a failed picture
    int Width = 0;                // pixels of the texture made
    int Height = 0;
    bool Ready = false;
    bool Failed = false;
};

// Picture lookups for the screens: the theme thumbnails ("thumbs/<id>.png" of the "themes"
// bundle), each made at the size it is shown at, not kept at the image's full size.
//
// Nothing here stalls a frame: a lookup only queues the picture. Pump, called once a frame by
// whoever waits for pictures, reads the queued images' bytes from the bundle and hands them to
// a worker thread, which decodes and scales them; the next Pumps make the finished images into
// textures. Both main-thread steps stop once the frame's budget is spent.
//
// Built over the renderer that draws the pictures; without one (headless) the pictures are
// still decoded and sized, and become Ready without a texture.
class ImageProvider {
public:
    explicit ImageProvider(engine::Renderer2D* renderer);
    // Stops the worker and destroys every texture made.
    ~ImageProvider();
    ImageProvider(const ImageProvider&) = delete;
    ImageProvider& operator=(const ImageProvider&) = delete;

    // The thumbnail of theme `id`, fitted into `maxWidth` × `maxHeight` pixels with its aspect
    // kept, and never larger than the image itself. The same request gives the same picture,
    // made once. Null for an empty id or a size below one pixel.
    std::shared_ptr<const ProvidedPicture> GetThemeThumbnail(std::string_view id,
                                                             ThemeCategory category, int maxWidth,
                                                             int maxHeight);

    // One frame's share of the work, for at most `budgetSeconds`: bytes to the worker, finished
    // images to textures. True while some picture is not Ready yet.
    bool Pump(double budgetSeconds = DefaultBudgetSeconds);
    bool Pending() const { return m_Waiting > 0; }
    // Waits (up to `timeoutSeconds`) until every picture asked for is Ready; for tests and tools.
    void Finish(double timeoutSeconds = 10.0);

    // Pixel bytes of the textures made so far (what the pictures keep on the renderer).
    std::size_t TextureBytes() const { return m_TextureBytes; }

    static constexpr double DefaultBudgetSeconds = 0.002;

private:
    struct Job;
    struct Done;
    void Work();

    engine::Renderer2D* m_Renderer;
    using Key = std::tuple<std::string, ThemeCategory, int, int>;
    std::map<Key, std::shared_ptr<ProvidedPicture>> m_Pictures;
    // Asked for, bytes not read yet (main thread only).
    std::deque<std::shared_ptr<Job>> m_Unread;
    int m_Waiting = 0;
    std::size_t m_TextureBytes = 0;

    // Shared with the worker.
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<std::shared_ptr<Job>> m_ToDecode;
    std::deque<std::unique_ptr<Done>> m_Decoded;
    bool m_Stop = false;
    std::thread m_Worker;
};

}  // namespace quillory::lindrel
