/*
 * Turns theme thumbnails into textures in the background. GetThemeThumbnail records a picture and
 * queues a Job; Pump reads its bytes and passes it to the worker, Work decodes and shrinks the
 * image, and a later Pump makes the texture and sets Ready. m_Mutex guards m_ToDecode, m_Decoded
 * and m_Stop; the picture map, the unread queue and the counters belong to the main thread, and
 * the worker passes a ProvidedPicture along without touching its fields. Pictures therefore become
 * Ready only while someone calls Pump or Finish.
 */
#include "core/images/ImageProvider.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <span>
#include <vector>

#include "core/themes/ThemeLoader.h"
#include "engine/sdl/PngCodec.h"
#include "engine/sdl/Renderer2D.h"
#include "essentials/assets/AssetBundleManager.h"

namespace quillory::lindrel {

namespace {

using Clock = std::chrono::steady_clock;

// The largest size inside `maxWidth` × `maxHeight` with the image's aspect, never above the
// image's own size: scaling up would only spend memory on the same detail.
std::pair<int, int> FittedSize(int width, int height, int maxWidth, int maxHeight) {
    // 800×600 into 200×200 takes the smallest factor, 0.25, and gives 200×150. The floor of 1
    // below matters for thin images: 1000×2 into 100×100 would otherwise round to a height of 0.
    const double scale = std::min(
        {1.0, static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height});
    return {std::max(1, static_cast<int>(std::lround(width * scale))),
            std::max(1, static_cast<int>(std::lround(height * scale)))};
}

// Box-filtered scale: every target pixel is the coverage-weighted mean of the source pixels
// under it, so a thumbnail shrunk a lot does not shimmer the way point sampling would.
engine::RgbaImage Scaled(const engine::RgbaImage& source, int width, int height) {
    if (width == source.width && height == source.height) return source;
    engine::RgbaImage out(width, height);
    // Source pixels per target pixel. Going from 5 columns to 2 gives 2.5: target 0 covers columns
    // 0 and 1 and half of column 2, target 1 the other half and columns 3 and 4.
    const double sx = static_cast<double>(source.width) / width;
    const double sy = static_cast<double>(source.height) / height;
    for (int y = 0; y < height; ++y) {
        const double y0 = y * sy, y1 = (y + 1) * sy;
        for (int x = 0; x < width; ++x) {
            const double x0 = x * sx, x1 = (x + 1) * sx;
            double sum[4] = {0, 0, 0, 0};
            double area = 0.0;
            // The upper bound is clamped because (y + 1) * sy can round to just above the source
            // height, and its ceiling would then reach a row past the end.
            for (int v = static_cast<int>(y0);
                 v < std::min(source.height, static_cast<int>(std::ceil(y1))); ++v) {
                const double wy = std::min(y1, v + 1.0) - std::max(y0, static_cast<double>(v));
                for (int u = static_cast<int>(x0);
                     u < std::min(source.width, static_cast<int>(std::ceil(x1))); ++u) {
                    const double w =
                        wy * (std::min(x1, u + 1.0) - std::max(x0, static_cast<double>(u)));
                    const std::uint8_t* p =
                        &source.pixels[(static_cast<std::size_t>(v) * source.width + u) * 4];
                    // Colours weighted by their alpha, so transparent edges do not darken.
                    const double a = p[3] / 255.0;
                    sum[0] += p[0] * a * w;
                    sum[1] += p[1] * a * w;
                    sum[2] += p[2] * a * w;
                    sum[3] += p[3] * w;
                    area += w;
                }
            }
            std::uint8_t* q = &out.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            // cover is the summed alpha weight, the divisor that undoes the weighting above. One
            // opaque pixel of red 200 beside one fully transparent pixel gives alpha 127.5 and
            // cover 1, so the result is red 200 at alpha 128, not red 100. With cover 0 there is
            // nothing to divide by and the colour becomes 0.
            const double alpha = area > 0 ? sum[3] / area : 0.0;
            const double cover = alpha / 255.0 * area;
            for (int c = 0; c < 3; ++c)
                q[c] = cover > 0
                           ? static_cast<std::uint8_t>(std::clamp(sum[c] / cover, 0.0, 255.0) + 0.5)
                           : 0;
            q[3] = static_cast<std::uint8_t>(std::clamp(alpha, 0.0, 255.0) + 0.5);
        }
    }
    return out;
}

}  // namespace

struct ImageProvider::Job {
    std::shared_ptr<ProvidedPicture> picture;
    std::string asset;
    int maxWidth = 0;
    int maxHeight = 0;
    std::shared_ptr<const brackenkit::essentials::Asset> bytes;
};

struct ImageProvider::Done {
    std::shared_ptr<ProvidedPicture> picture;
    engine::RgbaImage image;  // empty: the image is missing or does not decode
};

// The thread enters Work at once, so m_Worker has to stay the last member declared: the mutex, the
// queues and m_Stop must exist before it runs.
ImageProvider::ImageProvider(engine::Renderer2D* renderer)
    : m_Renderer(renderer), m_Worker([this] { Work(); }) {}

ImageProvider::~ImageProvider() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stop = true;
    }
    m_Wake.notify_all();
    // Joined before anything is destroyed, since Work uses the members until it returns. Jobs
    // still queued are dropped. The renderer must outlive the provider, and a picture still held
    // elsewhere keeps an id whose texture is gone.
    m_Worker.join();
    if (m_Renderer != nullptr)
        for (const auto& [key, picture] : m_Pictures)
            if (picture->Texture) m_Renderer->DestroyTexture(picture->Texture);
}

std::shared_ptr<const ProvidedPicture> ImageProvider::GetThemeThumbnail(std::string_view id,
                                                                        ThemeCategory category,
                                                                        int maxWidth,
                                                                        int maxHeight) {
    if (id.empty() || maxWidth < 1 || maxHeight < 1) return nullptr;
    // The size is part of the key, so one theme shown at two sizes is two pictures. A failed
    // picture stays in the map too and is returned as it is, without another try.
    Key key{std::string(id), category, maxWidth, maxHeight};
    if (auto found = m_Pictures.find(key); found != m_Pictures.end()) return found->second;
    auto picture = std::make_shared<ProvidedPicture>();
    m_Pictures.emplace(std::move(key), picture);
    auto job = std::make_shared<Job>();
    job->picture = picture;
    job->asset = ThumbnailAsset(id);
    job->maxWidth = maxWidth;
    job->maxHeight = maxHeight;
    m_Unread.push_back(std::move(job));
    ++m_Waiting;
    return picture;
}

bool ImageProvider::Pump(double budgetSeconds) {
    // The clock is checked before each item, not during it, so one slow read or upload can run
    // past the budget, and a budget of 0 does no work.
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(budgetSeconds));
    // Finished images first: they are what the player is waiting to see.
    while (Clock::now() < end) {
        std::unique_ptr<Done> done;
        {
            std::lock_guard lock(m_Mutex);
            if (m_Decoded.empty()) break;
            done = std::move(m_Decoded.front());
            m_Decoded.pop_front();
        }
        ProvidedPicture& picture = *done->picture;
        if (done->image.Empty()) {
            picture.Failed = true;
        } else {
            picture.Width = done->image.width;
            picture.Height = done->image.height;
            if (m_Renderer != nullptr) {
                picture.Texture = m_Renderer->CreateTexture(done->image);
                if (picture.Texture) m_TextureBytes += done->image.pixels.size();
            }
        }
        // Set for failures too, after the other fields; without this and the count below, Pending
        // would stay true and Finish would run to its timeout.
        picture.Ready = true;
        --m_Waiting;
    }
    // Then the bytes of the images still to read. The bundle is only touched here, on the main
    // thread; the worker gets the bytes.
    std::vector<std::shared_ptr<Job>> read;
    auto* bundles = brackenkit::essentials::AssetBundleManager::Instance();
    while (!m_Unread.empty() && Clock::now() < end) {
        std::shared_ptr<Job> job = std::move(m_Unread.front());
        m_Unread.pop_front();
        try {
            if (bundles != nullptr)
                job->bytes = bundles->LoadAsset(std::string(ThemesBundle), job->asset);
        } catch (const std::exception&) {
            // The manager has logged the bundle it could not open; the picture fails.
        }
        // Also passed on without bytes, so a failed read comes back from the worker as an empty
        // image and is marked Failed above.
        read.push_back(std::move(job));
    }
    if (!read.empty()) {
        {
            std::lock_guard lock(m_Mutex);
            for (auto& job : read) m_ToDecode.push_back(std::move(job));
        }
        m_Wake.notify_one();
    }
    return Pending();
}

void ImageProvider::Finish(double timeoutSeconds) {
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(timeoutSeconds));
    // Pump returns once it has nothing to take, so the large budget does not make it wait; the
    // sleep gives the worker time between rounds.
    while (Pump(timeoutSeconds) && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void ImageProvider::Work() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(m_Mutex);
            // The condition covers jobs queued before the wait began as well as spurious wakes.
            // m_Stop is looked at first below, so stopping does not wait for the queue to drain.
            m_Wake.wait(lock, [this] { return m_Stop || !m_ToDecode.empty(); });
            if (m_Stop) {
                lock.unlock();
                engine::EndDecodingThread();
                return;
            }
            job = std::move(m_ToDecode.front());
            m_ToDecode.pop_front();
        }
        auto done = std::make_unique<Done>();
        done->picture = job->picture;
        // Missing bytes or a failed decode leave the image empty, which Pump takes as failure.
        // Decoding and scaling run without the lock, so the main thread can queue and collect
        // meanwhile.
        if (job->bytes) {
            const auto* data = reinterpret_cast<const std::uint8_t*>(job->bytes->bytes.data());
            if (auto image = engine::DecodePng(std::span(data, job->bytes->bytes.size()))) {
                const auto [width, height] =
                    FittedSize(image->width, image->height, job->maxWidth, job->maxHeight);
                done->image = Scaled(*image, width, height);
            }
        }
        std::lock_guard lock(m_Mutex);
        m_Decoded.push_back(std::move(done));
    }
}

}  // namespace quillory::lindrel
