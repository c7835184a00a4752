#include "platform/cmdtarget.h"
#include "platform/cmdui.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr unsigned kA = 100, kB = 101, kC = 102, kUnknown = 999;

// A target that records what ran, and passes commands on to the next one.
class CLink : public CCmdTarget {
public:
    CLink(std::string name, std::vector<std::string>& log, CLink* next = nullptr)
        : m_name(std::move(name)), m_log(log), m_next(next) {}

    bool OnCmdMsg(unsigned id, CCmdUI* ui) override {
        return DispatchOwnMap(id, ui) || (m_next && m_next->OnCmdMsg(id, ui));
    }

    void Run() { m_log.push_back(m_name); }
    void Disable(CCmdUI* ui) { ui->Enable(false); }
    void Check(CCmdUI* ui) { ui->SetCheck(1); }

    std::string m_name;
    std::vector<std::string>& m_log;
    CLink* m_next;
};

class CFirst : public CLink {
public:
    using CLink::CLink;
    const CommandMap* GetCommandMap() const override {
        // kB: this target only decides the state; the next one carries it out.
        static const CommandMap map{
            CCmdTarget::GetCommandMap(),
            {OnCommand<CLink>(kA, &CLink::Run), OnUpdateCommand<CLink>(kB, &CLink::Check)}};
        return &map;
    }
};

class CSecond : public CLink {
public:
    using CLink::CLink;
    const CommandMap* GetCommandMap() const override {
        static const CommandMap map{CCmdTarget::GetCommandMap(),
                                    {OnCommand<CLink>(kA, &CLink::Run),
                                     OnCommand<CLink>(kB, &CLink::Run),
                                     OnCommand<CLink>(kC, &CLink::Run, &CLink::Disable)}};
        return &map;
    }
};

// A derived class replaces its base's update handler but keeps its handler.
class CDerived : public CSecond {
public:
    using CSecond::CSecond;
    const CommandMap* GetCommandMap() const override {
        static const CommandMap map{CSecond::GetCommandMap(),
                                    {OnUpdateCommand<CLink>(kC, &CLink::Check)}};
        return &map;
    }
};

} // namespace

TEST(CommandRouting, FirstTargetWithAHandlerCarriesTheCommandOut) {
    std::vector<std::string> log;
    CSecond second("second", log);
    CFirst first("first", log, &second);
    EXPECT_TRUE(first.OnCmdMsg(kA, nullptr));
    EXPECT_TRUE(first.OnCmdMsg(kB, nullptr));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST(CommandRouting, StateComesFromTheFirstMapHoldingTheCommand) {
    std::vector<std::string> log;
    CSecond second("second", log);
    CFirst first("first", log, &second);

    const CommandState a = QueryCommandState(first, kA);
    EXPECT_TRUE(a.handled);
    EXPECT_TRUE(a.enabled) << "a handler without an update handler is enabled";
    EXPECT_FALSE(a.checkChanged);

    const CommandState b = QueryCommandState(first, kB);
    EXPECT_TRUE(b.enabled);
    EXPECT_TRUE(b.checkChanged);
    EXPECT_EQ(b.check, 1);

    EXPECT_FALSE(QueryCommandState(first, kC).enabled);

    const CommandState unknown = QueryCommandState(first, kUnknown);
    EXPECT_FALSE(unknown.handled);
    EXPECT_FALSE(unknown.enabled) << "a command nobody handles is disabled";
    EXPECT_TRUE(log.empty()) << "asking for the state runs no handler";
}

TEST(CommandRouting, DerivedUpdateHandlerReplacesTheBasesAndTheBaseStillRuns) {
    std::vector<std::string> log;
    CDerived derived("derived", log);
    const CommandState c = QueryCommandState(derived, kC);
    EXPECT_TRUE(c.enabled);
    EXPECT_EQ(c.check, 1);
    EXPECT_TRUE(derived.OnCmdMsg(kC, nullptr));
    EXPECT_EQ(log, std::vector<std::string>{"derived"});
}

TEST(CommandRouting, UnknownCommandIsNotHandled) {
    std::vector<std::string> log;
    CFirst first("first", log);
    EXPECT_FALSE(first.OnCmdMsg(kUnknown, nullptr));
    EXPECT_FALSE(first.OnCmdMsg(kB, nullptr)) << "an update handler alone does not carry it out";
    EXPECT_TRUE(log.empty());
}
