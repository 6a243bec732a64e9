#include "toolkit/QtPlatform.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <QAccessible>
#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>
#include <utility>

#include "toolkit/Controls.h"
#include "toolkit/ReaderNews.h"
#include "toolkit/WaveFile.h"

namespace {

// ALSA reports a missing device on stderr; the game is simply silent instead.
void SilentAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

// The first sound comes after the first move, so the sound library is loaded then and not with
// the program: the start does not pay for it. Without it the game is silent.
struct Alsa {
    decltype(&snd_lib_error_set_handler) set_error_handler = nullptr;
    decltype(&snd_pcm_open) open = nullptr;
    decltype(&snd_pcm_nonblock) nonblock = nullptr;
    decltype(&snd_pcm_set_params) set_params = nullptr;
    decltype(&snd_pcm_writei) writei = nullptr;
    decltype(&snd_pcm_recover) recover = nullptr;
    decltype(&snd_pcm_drain) drain = nullptr;
    decltype(&snd_pcm_drop) drop = nullptr;
    decltype(&snd_pcm_close) close = nullptr;

    bool Loaded() const { return close != nullptr; }
};

template <typename F>
bool Bind(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

const Alsa& LoadAlsa() {
    static const Alsa alsa = [] {
        Alsa a;
        void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);  // stays for the run
        if (library == nullptr) return a;
        Alsa bound;
        if (!Bind(library, "snd_lib_error_set_handler", bound.set_error_handler) ||
            !Bind(library, "snd_pcm_open", bound.open) ||
            !Bind(library, "snd_pcm_nonblock", bound.nonblock) ||
            !Bind(library, "snd_pcm_set_params", bound.set_params) ||
            !Bind(library, "snd_pcm_writei", bound.writei) ||
            !Bind(library, "snd_pcm_recover", bound.recover) ||
            !Bind(library, "snd_pcm_drain", bound.drain) ||
            !Bind(library, "snd_pcm_drop", bound.drop) ||
            !Bind(library, "snd_pcm_close", bound.close))
            return a;
        bound.set_error_handler(&SilentAlsaErrors);
        return bound;
    }();
    return alsa;
}

// Looks at stop between pieces of this many milliseconds.
constexpr int kPieceMs = 20;

void PlayWave(const WaveSound& sound, const std::stop_token& stop) {
    const Alsa& alsa = LoadAlsa();
    if (!alsa.Loaded()) return;
    snd_pcm_t* raw = nullptr;
    // Opened without blocking so that a busy device does not stall the game.
    if (alsa.open(&raw, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return;
    const auto close = [&alsa](snd_pcm_t* pcm) { alsa.close(pcm); };
    std::unique_ptr<snd_pcm_t, decltype(close)> pcm(raw, close);
    if (alsa.nonblock(pcm.get(), 0) < 0) return;
    const snd_pcm_format_t format =
        sound.bitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
    if (alsa.set_params(pcm.get(), format, SND_PCM_ACCESS_RW_INTERLEAVED,
                        static_cast<unsigned>(sound.channels),
                        static_cast<unsigned>(sound.sampleRate), 1, 100000) < 0)
        return;

    const std::size_t frameBytes = static_cast<std::size_t>(sound.channels) *
                                   static_cast<std::size_t>(sound.bitsPerSample / 8);
    const std::uint8_t* data = sound.samples.data();
    snd_pcm_uframes_t left = sound.FrameCount();
    const auto piece =
        static_cast<snd_pcm_uframes_t>(std::max(1, sound.sampleRate * kPieceMs / 1000));
    while (left > 0) {
        if (stop.stop_requested()) {
            alsa.drop(pcm.get());
            return;
        }
        const snd_pcm_sframes_t written = alsa.writei(pcm.get(), data, std::min(left, piece));
        if (written < 0) {
            if (alsa.recover(pcm.get(), static_cast<int>(written), 1) < 0) return;
            continue;
        }
        data += static_cast<std::size_t>(written) * frameBytes;
        left -= static_cast<snd_pcm_uframes_t>(written);
    }
    alsa.drain(pcm.get());
}

}  // namespace

void LabelStatusLine::SetText(const std::string& text) {
    Write(text);
    if (news_ != nullptr) news_->Status(QString::fromStdString(text));
}

void LabelStatusLine::SetHoverText(const std::string& text) {
    Write(text);
}

void LabelStatusLine::Write(const std::string& text) {
    text_ = text;
    if (!label_) return;
    // The label tells a screen reader of a changed text only; a second refusal in a row is news
    // to the player too.
    const bool repeated = label_->Caption() == text;
    label_->SetCaption(text);
    if (repeated && label_->isVisible() && QAccessible::isActive()) {
        QAccessibleEvent again(label_, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&again);
    }
}

std::string LabelStatusLine::Text() const {
    return label_ ? label_->Caption() : text_;
}

void AlsaSoundPlayer::Play(std::string_view name) {
    if (!on_) return;
    const auto data = store_.Find(ResourceType::Wave, name);
    if (!data) return;
    const auto sound = ParseWave(*data);
    if (!sound) return;
    // The job owns its samples: the store need not outlive it.
    auto samples =
        std::make_shared<std::vector<std::uint8_t>>(sound->samples.begin(), sound->samples.end());
    playing_.reset();  // asks the sound under way to stop
    playing_ = worker_.Start(
        [wave = *sound, samples, device = device_](std::stop_token stop) mutable {
            wave.samples = *samples;
            const std::lock_guard lock(*device);
            if (!stop.stop_requested()) PlayWave(wave, stop);
        },
        [this] { playing_.reset(); });
}

void AlsaSoundPlayer::SetOn(bool on) {
    on_ = on;
    if (!on_) playing_.reset();
}

namespace {

class QtTimer final : public Timer {
public:
    QtTimer() {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // Taken out first: the step may start this timer again.
            auto step = std::exchange(step_, nullptr);
            if (step) RunHandler(step);
        });
    }
    void Start(int delayMs, std::function<void()> step) override {
        step_ = std::move(step);
        timer_.start(delayMs > 0 ? delayMs : 0);
    }
    void Stop() override {
        timer_.stop();
        step_ = nullptr;
    }
    bool Active() const override { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> step_;
};

class QtJob final : public Job {
public:
    QtJob(std::function<void(std::stop_token)> work, std::function<void()> done,
          std::shared_ptr<std::atomic<int>> running)
        : thread_([alive = alive_, work = std::move(work), done = std::move(done),
                   running = std::move(running)](std::stop_token stop) mutable {
              Run(std::move(work), std::move(done), alive, stop);
              // Last: what the work held is gone by now.
              running->fetch_sub(1);
          }) {}
    // Returns at once: a thread that does not look at its token runs on, unwatched.
    ~QtJob() override {
        *alive_ = false;
        thread_.request_stop();
        thread_.detach();
    }

private:
    static void Run(std::function<void(std::stop_token)> work, std::function<void()> done,
                    const std::shared_ptr<bool>& alive, const std::stop_token& stop) {
        try {
            work(stop);
        } catch (...) {
            // A search that failed (out of memory) simply has no answer; done still runs.
        }
        if (stop.stop_requested()) return;
        // Posted to the application, not to an object of the job: done may end the job.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [alive, done = std::move(done)] {
                if (*alive) RunHandler(done);
            },
            Qt::QueuedConnection);
    }

    // Read and written on the game's thread only.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::jthread thread_;
};

}  // namespace

std::unique_ptr<Job> QtWorker::Start(std::function<void(std::stop_token)> work,
                                     std::function<void()> done) {
    // Counted before the thread exists, so that no moment sees it running uncounted.
    running_->fetch_add(1);
    try {
        return std::make_unique<QtJob>(std::move(work), std::move(done), running_);
    } catch (...) {
        running_->fetch_sub(1);
        throw;
    }
}

std::unique_ptr<Timer> QtScheduler::NewTimer() {
    return std::make_unique<QtTimer>();
}

std::int64_t QtScheduler::NowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::MillisecondsOfDay() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return ((std::int64_t{local.tm_hour} * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 + ms;
}

void ClockSeededRandom::Randomize() {
    engine_.seed(static_cast<std::mt19937::result_type>(clock_.MillisecondsOfDay()));
}

int ClockSeededRandom::Random(int n) {
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

void QtBeeper::Beep() {
    QApplication::beep();
}

std::string QtTexts::Translate(const char* scope, std::string_view text) const {
    return QCoreApplication::translate(scope, std::string(text).c_str()).toStdString();
}
