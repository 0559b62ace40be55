// The whole game, headless, as a player walks it: a new game starts and the squad walks about 220 m
// from the first-run areas across the world, over at least ten area borders, while frames run at 60 per
// second of real time. Every frame's simulation is timed, and the frames around each crossing (where
// the nine areas' mesh is rebuilt on the worker and the new areas load) on their own.
// bench/WorldBench.cpp times the world streaming alone; this adds everything else a frame runs.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <iterator>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchStats.h"
#include "SceneBuilders.h"
#include "combat/EnemyManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/math/Vector2.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/random/Random.h"
#include "foundation/GameSession.h"
#include "heroes/CharacterControlInputManager.h"
#include "support/TempDataDir.h"
#include "world/EnvironmentManager.h"

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr auto FramePeriod = std::chrono::microseconds(16667);

// The route (ground x, z in metres), about 220 m from the new game's start in area (0, -5): north out
// of the first-run areas, north-east into (1, -3), north through the east side of the world and east
// into (3, 3), eleven borders in all. It keeps at least 7 m from every pack's spawn point; packs
// within reach still wake and chase the squad, as they do when a player runs past.
constexpr engine::Vector2 Route[] = {{12.0f, -109.0f}, {13.0f, -83.0f}, {36.0f, -41.0f}, {33.0f, -21.0f},
                                     {43.0f, 51.0f},   {55.0f, 61.0f},  {79.0f, 61.0f},  {79.0f, 82.0f}};
constexpr float WaypointReach = 2.0f;  // metres: close enough to head for the next waypoint
constexpr int RequiredCrossings = 10;
// Running past packs, the squad is now and then held up by the enemies around it (the heroes fire
// only while no finger is down). Then the player lifts the thumb for a while so that the heroes fight,
// and walks on.
constexpr int HeldFrames = 2 * 60;    // no metre of progress in this long: held up
constexpr int FightFrames = 10 * 60;  // how long the heroes then fight
constexpr int MaxFights = 8;          // held up more often: the walk has failed
constexpr int MaxWalkFrames = 4 * 60 * 60;  // the walk takes about 70 s, plus its fights

// The player's thumb on the squad's joystick. It goes down and slides up as a scripted drag; from then on
// it steers like a thumb following a path, with a move whenever the heading changes. With the game's
// dynamic joystick the centre trails the finger at the joystick's reach, so a heading is a slide to a
// point beyond the reach along it, seen from the centre.
class Thumb {
public:
    Thumb(float reach, bool centreFollows) : _reach(reach), _centreFollows(centreFollows) {}

    // Down at (540, 700), then a slide straight up on the fifth frame: the squad heads north (+z).
    bool Press(std::string& error) {
        std::string text = Step(0, "down", _centre);
        text += ",";
        text += Step(5, "move", SlideTo({0.0f, 1.0f}));
        engine::InputScript script;
        if (!engine::InputScript::Parse("[" + text + "]", script, error)) return false;
        engine::InputSystem::Get().PlayScript(std::move(script));
        return true;
    }
    // Heads along a ground direction (x east, y north; unit length) from the next frame on.
    void Steer(engine::Vector2 heading) {
        if (!_down || heading.x * _heading.x + heading.y * _heading.y > 0.9995f) return;  // within 2 degrees
        Queue(engine::PointerEvent::Type::MouseMove, SlideTo(heading));
    }
    void Lift() {
        if (!_down) return;
        Queue(engine::PointerEvent::Type::MouseUp, _finger);
        _down = false;
    }
    // Down again where the thumb first went down; the next Steer slides it.
    void PressAgain() {
        if (_down) return;
        _centre = _finger = StartPoint;
        _heading = {0.0f, 0.0f};
        Queue(engine::PointerEvent::Type::MouseDown, _centre);
        _down = true;
    }
    bool IsDown() const { return _down; }

private:
    static constexpr engine::Vector2 StartPoint{540.0f, 700.0f};

    engine::Vector2 SlideTo(engine::Vector2 heading) {
        _heading = heading;
        _finger = _centre + heading * (3.0f * _reach);
        if (_centreFollows) _centre = _finger - heading * _reach;
        return _finger;
    }
    static std::string Step(int frame, const char* action, engine::Vector2 at) {
        return "{\"frame\":" + std::to_string(frame) + ",\"action\":\"" + action + "\",\"x\":" +
               std::to_string(at.x) + ",\"y\":" + std::to_string(at.y) + "}";
    }
    static void Queue(engine::PointerEvent::Type type, engine::Vector2 at) {
        engine::PointerEvent event;
        event.type = type;
        event.position = at;
        engine::InputSystem::Get().Queue(event);
    }

    float _reach;
    bool _centreFollows;
    engine::Vector2 _centre = StartPoint;
    engine::Vector2 _finger = _centre;
    engine::Vector2 _heading{0.0f, 1.0f};
    bool _down = true;
};

// Walks the route: before each frame, heads for the next waypoint, or lets the heroes fight when the
// squad is held up.
class RouteWalker {
public:
    enum class Next { Walk, Done, Failed };

    explicit RouteWalker(Thumb& thumb) : _thumb(thumb) {}

    Next BeforeFrame(int frame, engine::Vector2 squad) {
        while (_waypoint < std::size(Route) && (Route[_waypoint] - squad).Magnitude() < WaypointReach) {
            ++_waypoint;
            _nearest = 1e9f;
        }
        if (_waypoint == std::size(Route)) return Next::Done;
        const engine::Vector2 toWaypoint = Route[_waypoint] - squad;
        if (toWaypoint.Magnitude() < _nearest - 1.0f) {
            _nearest = toWaypoint.Magnitude();
            _lastProgress = frame;
        }
        if (!_thumb.IsDown()) {
            if (frame >= _fightEnd) {
                _thumb.PressAgain();
                _nearest = 1e9f;
                _lastProgress = frame;
            }
        } else if (frame - _lastProgress > HeldFrames) {
            if (++fights > MaxFights) return Next::Failed;
            _thumb.Lift();
            _fightEnd = frame + FightFrames;
        } else if (frame > 5) {  // after the scripted slide
            _thumb.Steer(toWaypoint.Normalized());
        }
        return Next::Walk;
    }

    int fights = 0;

private:
    Thumb& _thumb;
    size_t _waypoint = 1;
    float _nearest = 1e9f;
    int _lastProgress = 0;
    int _fightEnd = 0;
};

// Counts the warning and error lines written while it lives (the navigation workers may write too) and
// keeps the first one.
class LogProblems {
public:
    LogProblems() {
        _token = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Info) return;
            std::lock_guard lock(_mutex);
            if (_count++ == 0) _first = std::string(text);
        });
    }
    ~LogProblems() { engine::Log::RemoveSink(_token); }
    LogProblems(const LogProblems&) = delete;
    LogProblems& operator=(const LogProblems&) = delete;
    int Count() const {
        std::lock_guard lock(_mutex);
        return _count;
    }
    std::string First() const {
        std::lock_guard lock(_mutex);
        return _first;
    }

private:
    int _token = 0;
    mutable std::mutex _mutex;
    int _count = 0;
    std::string _first;
};

// A new game as the headless app runs it, in a fresh data directory.
class NewGame {
public:
    NewGame() {
        engine::Log::SetStderrLevel(engine::LogLevel::Warning);
        _session.OpenSettings(_dataDir.Path());
        engine::Application::SetHeadless(true);
        engine::Screen::SetSize(1080, 1920);
        engine::Random::InitState(20240601);
        runtime = std::make_unique<engine::Runtime>();
        runtime->Scenes().SetBuildList(game::SceneBuilders::BuildList());
        runtime->Scenes().LoadScene(game::SceneBuilders::BootSceneIndex);
    }
    ~NewGame() {
        runtime->Quit();
        runtime.reset();  // before the session: the game may save while it goes
    }
    NewGame(const NewGame&) = delete;
    NewGame& operator=(const NewGame&) = delete;

    // Runs the start-up frames: until the world's first mesh is live. That takes three frames: the boot
    // scene's frame asks for the game scene, the next one builds it, and the one after starts the game,
    // which builds the first nine areas' mesh synchronously (some 20 ms each of the last two). None of
    // them is a walking frame, so the walk is measured from the next frame on. False if the world never
    // came up.
    bool Start() {
        for (int frame = 0; frame < 120; ++frame) {
            runtime->Step(FrameSeconds);
            EnvironmentManager* world = EnvironmentManager::Instance();
            if (world != nullptr && world->navMeshBuilder && world->navMeshBuilder->LiveBuildCount() > 0) {
                startFrames = frame + 1;
                return true;
            }
        }
        return false;
    }

    LogProblems logProblems;  // first, so that it sees the whole run
    std::unique_ptr<engine::Runtime> runtime;
    int startFrames = 0;

private:
    testsupport::TempDataDir _dataDir;
    GameSession _session;  // outlives the runtime, as in the app
};

// Every frame's times, and the frames around the crossings by kind: the one that saw the crossing and
// started the asynchronous rebuild, the ones while the worker builds (at 60 frames a second the worker
// is usually done within the frame, so there are seldom any), the one that put the new mesh in place and
// started the area load pass, and the ones after it that tell the areas' contents a few at a time.
class WalkRecord {
public:
    enum Kind { StartFrame, BuildFrame, ApplyFrame, LoadFrame, KindCount };

    explicit WalkRecord(const EnvironmentManager& world)
        : _world(world),
          _builder(*world.navMeshBuilder),
          _listSlowFrames(std::getenv("STRANDED_WALK_SLOW_FRAMES") != nullptr) {
        _wall.reserve(MaxWalkFrames);
        _cpu.reserve(MaxWalkFrames);
        _areas.insert({world.CurrentAreaIndex().x, world.CurrentAreaIndex().y});
    }

    // Runs and times one frame.
    void Step(engine::Runtime& runtime, int frame) {
        const engine::Vector2Int areaBefore = _world.CurrentAreaIndex();
        const int liveBefore = _builder.LiveBuildCount();
        const bool busyBefore = _builder.IsBusy();
        const bool loadingBefore = _world.IsLoadPassPending();
        timespec start{};
        clock_gettime(CLOCK_MONOTONIC, &start);
        const benchstats::Stopwatch watch;
        runtime.Step(FrameSeconds);
        const double wall = watch.WallSeconds(), cpu = watch.CpuSeconds();
        _wall.push_back(wall);
        _cpu.push_back(cpu);
        const bool crossed = _world.CurrentAreaIndex() != areaBefore;
        const bool applied = _builder.LiveBuildCount() > liveBefore;
        // With STRANDED_WALK_SLOW_FRAMES set, every frame near the limit is listed with its start on the
        // monotonic clock, to be found on a profiler's timeline (perf record -k CLOCK_MONOTONIC).
        if (_listSlowFrames && wall > 0.9e-3)
            std::fprintf(stderr, "slow frame %d at %ld.%06ld: wall %.3f ms, cpu %.3f ms%s%s%s%s\n", frame,
                         static_cast<long>(start.tv_sec), static_cast<long>(start.tv_nsec / 1000), wall * 1e3,
                         cpu * 1e3, crossed ? ", crossed" : "", applied ? ", mesh applied" : "",
                         busyBefore ? ", worker busy" : "", loadingBefore ? ", load pass" : "");
        if (crossed) {
            ++_crossings;
            _areas.insert({_world.CurrentAreaIndex().x, _world.CurrentAreaIndex().y});
            Note(StartFrame, wall, cpu);
            if (_rebuildStart < 0) _rebuildStart = frame;
        }
        if (applied) {
            Note(ApplyFrame, wall, cpu);
            if (_rebuildStart >= 0) _rebuildFramesMax = std::max(_rebuildFramesMax, frame - _rebuildStart + 1);
            _rebuildStart = _builder.IsBusy() ? frame : -1;  // a newer crossing's build is still running
        }
        if (_world.IsLoadPassPending()) {
            _loadPassFrames = applied ? 1 : _loadPassFrames + 1;
            _loadPassFramesMax = std::max(_loadPassFramesMax, _loadPassFrames);
        } else {
            _loadPassFrames = 0;
        }
        if (!crossed && !applied && busyBefore) Note(BuildFrame, wall, cpu);
        if (!crossed && !applied && !busyBefore && loadingBefore) Note(LoadFrame, wall, cpu);
        if (!crossed && !applied && !busyBefore && !loadingBefore) {
            _ordinary.push_back({wall, cpu});
            if (_ordinary.size() > OrdinaryWindow) _ordinary.pop_front();
        }
        if (frame % 60 == 0)
            if (const EnemyManager* enemies = EnemyManager::Instance())
                _enemiesMax = std::max(_enemiesMax, enemies->EnemiesAlive());
    }

    int Crossings() const { return _crossings; }
    double SimulatedSeconds() const {
        double sum = 0.0;
        for (double s : _wall) sum += s;
        return sum;
    }

    void Report(benchmark::State& state) const {
        benchstats::ReportSeries(state, _wall, benchstats::SeriesCounters::Milliseconds("frame"));
        benchstats::ReportSeries(state, _cpu, benchstats::SeriesCounters::Milliseconds("frame_cpu"));
        state.counters["frames"] = static_cast<double>(_wall.size());
        state.counters["frames_over_1ms"] =
            static_cast<double>(std::count_if(_wall.begin(), _wall.end(), [](double s) { return s > 1e-3; }));
        state.counters["frames_over_1ms_cpu"] =
            static_cast<double>(std::count_if(_cpu.begin(), _cpu.end(), [](double s) { return s > 1e-3; }));
        state.counters["crossings"] = _crossings;
        state.counters["areas"] = static_cast<double>(_areas.size());
        state.counters["rebuild_frames_max"] = _rebuildFramesMax;
        state.counters["load_pass_frames_max"] = _loadPassFramesMax;
        state.counters["enemies_max"] = _enemiesMax;
        static constexpr const char* KindNames[KindCount] = {"start", "build", "apply", "load"};
        for (int kind = 0; kind < KindCount; ++kind) {
            state.counters[std::string("crossing_") + KindNames[kind] + "_ms"] = _kindWall[kind] * 1e3;
            state.counters[std::string("crossing_") + KindNames[kind] + "_cpu_ms"] = _kindCpu[kind] * 1e3;
            state.counters[std::string("crossing_") + KindNames[kind] + "_extra_ms"] = _kindExtraWall[kind] * 1e3;
            state.counters[std::string("crossing_") + KindNames[kind] + "_extra_cpu_ms"] = _kindExtraCpu[kind] * 1e3;
        }
        state.counters["crossing_max_ms"] = *std::max_element(std::begin(_kindWall), std::end(_kindWall)) * 1e3;
        state.counters["crossing_max_cpu_ms"] = *std::max_element(std::begin(_kindCpu), std::end(_kindCpu)) * 1e3;
        state.counters["crossing_extra_ms"] = _extraWall * 1e3;
        state.counters["crossing_extra_cpu_ms"] = _extraCpu * 1e3;
    }

private:
    // A crossing frame's own share is its time less the median of the ordinary frames just before it.
    static constexpr size_t OrdinaryWindow = 31;
    struct Times {
        double wall, cpu;
    };
    void Note(Kind kind, double wall, double cpu) {
        _kindWall[kind] = std::max(_kindWall[kind], wall);
        _kindCpu[kind] = std::max(_kindCpu[kind], cpu);
        if (_ordinary.empty()) return;
        std::vector<Times> recent(_ordinary.begin(), _ordinary.end());
        const auto middle = recent.begin() + static_cast<std::ptrdiff_t>(recent.size() / 2);
        std::nth_element(recent.begin(), middle, recent.end(), [](Times a, Times b) { return a.wall < b.wall; });
        _extraWall = std::max(_extraWall, wall - middle->wall);
        _kindExtraWall[kind] = std::max(_kindExtraWall[kind], wall - middle->wall);
        std::nth_element(recent.begin(), middle, recent.end(), [](Times a, Times b) { return a.cpu < b.cpu; });
        _extraCpu = std::max(_extraCpu, cpu - middle->cpu);
        _kindExtraCpu[kind] = std::max(_kindExtraCpu[kind], cpu - middle->cpu);
    }

    const EnvironmentManager& _world;
    const DynamicNavMeshBuilder& _builder;
    const bool _listSlowFrames;
    std::vector<double> _wall, _cpu;
    double _kindWall[KindCount] = {}, _kindCpu[KindCount] = {};
    double _kindExtraWall[KindCount] = {}, _kindExtraCpu[KindCount] = {};
    std::deque<Times> _ordinary;
    double _extraWall = 0.0, _extraCpu = 0.0;
    int _crossings = 0;
    int _rebuildStart = -1;
    int _rebuildFramesMax = 0;
    int _loadPassFrames = 0;     // frames the newest load pass has been telling the areas' contents
    int _loadPassFramesMax = 0;
    int _enemiesMax = 0;
    std::set<std::pair<int, int>> _areas;
};

// One iteration is the whole walk, some 4000 to 7000 frames; its time is the sum of the frames'
// runtime.Step wall times, without the waits between frames. The counters give wall ("frame_*") and
// thread CPU ("frame_cpu_*") max, 99th percentile and mean per frame over the walk, and the main
// thread's longest crossing frame of each kind ("crossing_start", "_build", "_apply", "_load"), over all
// of them ("crossing_max"), and the most any of them took beyond the ordinary frames before it
// ("crossing_extra": the crossing's own stall; "crossing_<kind>_extra" for each kind), and the most frames
// one load pass took ("load_pass_frames_max"). Targets: every frame's simulation under 1 ms; the main
// thread never stalls more than 0.5 ms for a crossing.
// Argument 1: frames paced at 60 per second of real time, as in the window (caches go cold between
// frames, and the worker's build lands after as many frames as it would in play). Argument 0: frames back
// to back, as a headless run of the game simulates them.
void BM_WalkTenAreas(benchmark::State& state) {
    const bool paced = state.range(0) != 0;
    for (auto _ : state) {
        NewGame game;
        if (!game.Start()) {
            state.SkipWithError("the game did not start: no world mesh went live within 120 frames");
            break;
        }
        EnvironmentManager& world = *EnvironmentManager::Instance();
        const CharacterControlInputManager* joystick = CharacterControlInputManager::Instance();
        if (joystick == nullptr || !world.midPointProvider) {
            state.SkipWithError("the game has no squad to steer");
            break;
        }
        Thumb thumb(joystick->joystickMaxDistance, joystick->dynamicJoystick);
        std::string error;
        if (!thumb.Press(error)) {
            state.SkipWithError(("the walk's input script is malformed: " + error).c_str());
            break;
        }
        RouteWalker walker(thumb);
        WalkRecord record(world);
        RouteWalker::Next next = RouteWalker::Next::Walk;
        auto nextFrame = benchstats::Stopwatch::Clock::now();
        // Until the route is done and the last crossing's mesh is live.
        for (int frame = 0; frame < MaxWalkFrames; ++frame) {
            const engine::Vector3 squad = world.midPointProvider();
            next = walker.BeforeFrame(frame, {squad.x, squad.z});
            const bool settled = next == RouteWalker::Next::Done && !world.navMeshBuilder->IsBusy();
            if (next == RouteWalker::Next::Failed || settled) break;
            if (paced) {
                std::this_thread::sleep_until(nextFrame);
                nextFrame += FramePeriod;
            }
            record.Step(*game.runtime, frame);
        }
        thumb.Lift();

        state.SetIterationTime(record.SimulatedSeconds());
        record.Report(state);
        state.counters["fights"] = walker.fights;
        state.counters["start_frames_skipped"] = game.startFrames;
        const int problems = game.logProblems.Count();
        state.counters["log_problems"] = problems;
        std::string label = "targets: frames < 1 ms, crossing stall < 0.5 ms";
        if (problems > 0)
            label += "; the game logged " + std::to_string(problems) + " warning/error line(s), the first: " +
                     game.logProblems.First();
        state.SetLabel(label);

        if (next != RouteWalker::Next::Done || record.Crossings() < RequiredCrossings) {
            const std::string how = next == RouteWalker::Next::Done ? "finished the route" : "did not finish the route";
            state.SkipWithError(("the walk failed: the squad " + how + " and crossed " +
                                 std::to_string(record.Crossings()) + " area borders of the " +
                                 std::to_string(RequiredCrossings) + " needed, ending in area " +
                                 HexagonGrid::IndexText(world.CurrentAreaIndex()) + " after " +
                                 std::to_string(walker.fights) + " fights")
                                    .c_str());
            break;
        }
    }
}
BENCHMARK(BM_WalkTenAreas)->ArgName("paced")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
