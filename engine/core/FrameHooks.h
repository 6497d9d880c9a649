#pragma once

namespace quillory::engine {

class Engine;

// Fills the frame's input phase: hands the pointer and keyboard events that arrived since the
// previous frame to their receivers. The window driver implements it; tests may too.
class IFrameInput {
public:
    virtual ~IFrameInput() = default;
    virtual void PumpInput(Engine& engine) = 0;
};

// Fills the frame's layout and drawing phase. Reads the scene and never changes it.
class IFramePresenter {
public:
    virtual ~IFramePresenter() = default;
    virtual void Present(Engine& engine) = 0;
};

}  // namespace quillory::engine
