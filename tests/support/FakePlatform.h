#pragma once
// Recording stand-ins for the core's platform interfaces: nothing waits, nothing is heard,
// and every call lands in one ordered log so tests can check what happened in which order.
#include <functional>
#include <string>
#include <vector>

#include "gamedata/Platform.h"

struct EventLog {
    std::vector<std::string> events;
    void Add(std::string e) { events.push_back(std::move(e)); }
    // Only the events that start with prefix, in order.
    std::vector<std::string> Only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }
};

class FakeStatusLine : public StatusLine {
public:
    explicit FakeStatusLine(EventLog& log) : log_(log) {}
    void SetText(const std::string& text) override {
        text_ = text;
        log_.Add("status:" + text);
    }
    std::string Text() const override { return text_; }

private:
    EventLog& log_;
    std::string text_;
};

class FakeSound : public SoundPlayer {
public:
    explicit FakeSound(EventLog& log) : log_(log) {}
    void PlaySync(std::string_view name) override { log_.Add("sound:" + std::string(name)); }

private:
    EventLog& log_;
};

class FakePump : public MessagePump {
public:
    explicit FakePump(EventLog& log) : log_(log) {}
    void ProcessMessages() override {
        log_.Add("pump");
        if (onPump) onPump();
    }
    std::function<void()> onPump;  // lets a test act "while messages are processed"

private:
    EventLog& log_;
};

class FakeSleeper : public Sleeper {
public:
    explicit FakeSleeper(EventLog& log) : log_(log) {}
    void Sleep(int ms) override { log_.Add("sleep:" + std::to_string(ms)); }

private:
    EventLog& log_;
};

// Draws from a script of values; when the script runs out, draws 0.
class FakeRandom : public RandomSource {
public:
    explicit FakeRandom(EventLog& log) : log_(log) {}
    void Randomize() override { log_.Add("randomize"); }
    int Random(int n) override {
        int v = next < script.size() ? script[next++] : 0;
        log_.Add("random:" + std::to_string(n));
        return v % (n > 0 ? n : 1);
    }
    std::vector<int> script;
    std::size_t next = 0;

private:
    EventLog& log_;
};

class FakeMessageBox : public MessageBoxShower {
public:
    explicit FakeMessageBox(EventLog& log) : log_(log) {}
    void Show(const std::string& text, const std::string& caption) override {
        log_.Add("box:" + caption + ":" + text);
    }

private:
    EventLog& log_;
};

class FakeBeeper : public Beeper {
public:
    explicit FakeBeeper(EventLog& log) : log_(log) {}
    void Beep() override { log_.Add("beep"); }

private:
    EventLog& log_;
};

// All fakes over one log, and the Platform bundle that hands them to the core.
struct FakePlatform {
    EventLog log;
    FakeStatusLine status{log};
    FakeSound sound{log};
    FakePump pump{log};
    FakeSleeper sleeper{log};
    FakeRandom random{log};
    FakeMessageBox messageBox{log};
    FakeBeeper beeper{log};
    Platform platform{status, sound, pump, sleeper, random, messageBox, beeper};
};
