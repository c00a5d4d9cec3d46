// The running game's services: found by type or interface, owned or lent, replaced, freed in
// reverse order, and kept to their own app.
#include "engine/Services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/App.h"

namespace Kel::Engine {
namespace {

// The virtual destructor matters because a service may be owned through this type while the object
// is of a derived one.
struct Greeter {
    virtual ~Greeter() = default;
    virtual std::string Greet() const { return "hello"; }
};

struct LoudGreeter : Greeter {
    std::string Greet() const override { return "HELLO"; }
};

// Notes its end in a shared log, so the order of the ends can be read.
struct Noted {
    Noted(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    ~Noted() { log_.push_back(name_); }
    std::vector<std::string>& log_;
    std::string name_;
};
// First and Second are separate types, so each takes its own place in Services, where two Noted
// objects would replace each other.
struct First : Noted {
    using Noted::Noted;
};
struct Second : Noted {
    using Noted::Noted;
};

TEST(ServicesTest, AServiceIsFoundByTheTypeItWasAddedUnder) {
    Services services;
    EXPECT_EQ(services.Find<Greeter>(), nullptr);
    // Provide keeps the address only and the test keeps the object, so it must outlive its use as
    // a service.
    LoudGreeter lent;
    services.Provide<Greeter>(lent);
    ASSERT_EQ(services.Find<Greeter>(), &lent);
    EXPECT_EQ(services.Find<Greeter>()->Greet(), "HELLO");
    EXPECT_EQ(services.Find<LoudGreeter>(), nullptr) << "only under the type it was added as";

    Greeter& owned = services.Emplace<Greeter>();
    EXPECT_EQ(services.Find<Greeter>(), &owned) << "a second service of a type replaces the first";
    EXPECT_EQ(services.Find<Greeter>()->Greet(), "hello");
    services.Remove<Greeter>();
    EXPECT_EQ(services.Find<Greeter>(), nullptr);
}

TEST(ServicesTest, OwnedServicesEndInTheReverseOrderOfTheirAdding) {
    std::vector<std::string> ends;
    {
        Services services;
        services.Emplace<First>(ends, "first");
        services.Emplace<Second>(ends, "second");
        services.Emplace<First>(ends, "first again");
        EXPECT_EQ(ends, std::vector<std::string>{"first"}) << "a replaced service ends at once";
    }
    // A replacement ranks by when it was itself added: "first again" came after "second" and so
    // ends before it, rather than taking the rank of the service it replaced.
    EXPECT_EQ(ends, (std::vector<std::string>{"first", "first again", "second"}));
}

TEST(ServicesTest, EachAppHasItsOwnServicesAndNoneOutlivesIt) {
    // Asking without a running app gives null instead of failing.
    EXPECT_EQ(App::Service<Greeter>(), nullptr) << "no app";
    LoudGreeter lent;
    {
        App app;
        app.GetServices().Provide<Greeter>(lent);
        // The static lookup goes through the current app, so it finds what was added to that app's
        // Services.
        EXPECT_EQ(App::Service<Greeter>(), &lent);
    }
    EXPECT_EQ(App::Service<Greeter>(), nullptr);
    App next;
    EXPECT_EQ(App::Service<Greeter>(), nullptr) << "a new app starts with none";
}

// The scenes go before the services: a behaviour's last call may still use one.
TEST(ServicesTest, ServicesOutliveTheAppsScenes) {
    // Uses a service in its last call, which works only if the app destroys its scenes first.
    struct User : Behaviour {
        std::string* heard = nullptr;
        void OnDestroy() override {
            if (const Greeter* g = App::Service<Greeter>()) {
                *heard = g->Greet();
            }
        }
    };
    std::string heard;
    {
        App app;
        // Builds a LoudGreeter but files it under Greeter, the type that the behaviour looks up.
        app.GetServices().Emplace<Greeter, LoudGreeter>();
        app.Scenes().RegisterScene("S", [&heard](Scene& s) {
            s.Root().CreateChild("User").AddBehaviour<User>().heard = &heard;
        });
        app.Scenes().LoadScene("S");
        app.Tick();
    }
    // The string stays empty if the service was already gone when OnDestroy ran.
    EXPECT_EQ(heard, "HELLO");
}

}  // namespace
}  // namespace Kel::Engine
