// The update's rules without a server: the version comparison of the version file, which
// addresses may be fetched, the installer's command line, and a failed backup.
#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

#include "app/settings_file.h"
#include "ports/wait_port.h"
#include "recording_view.h"
#include "store/base/file_ops.h"
#include "support/test_context.h"
#include "update/update_address.h"
#include "update/update_install.h"
#include "update/update_version.h"

namespace zrv {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A version file as the server publishes it: the tag among other XML, padded past 1024 bytes.
std::string versionFile(const std::string& head) {
  return head + std::string(1200, ' ');
}

TEST(UpdateVersion, OnlyANewerVersionShapedLikeTheOwnOneIsAnUpdate) {
  EXPECT_EQ(ownVersion(kRelease), "2.00.65");
  struct Case {
    std::string text;
    bool newer;
  };
  const Case cases[] = {
      {versionFile("<?xml version=\"1.0\"?><Zorvane><Program_Version>2.01.00</Program_Version>"),
       true},
      {versionFile("<Program_Version>2.00.66</Program_Version>"), true},
      {versionFile("<Program_Version>2.00.65</Program_Version>"), false},  // the own one
      {versionFile("<Program_Version>1.99.99</Program_Version>"), false},
      // A page without the tag: "<head>\n<t" sorts above "2.00.65" as text, but is no version.
      {versionFile("<html><head>\n<title>Anmeldung</title>"), false},
      {versionFile("<Program_Version>v2.1</Program_Version>"), false},
      {"", false},
      {versionFile(""), false},
  };
  test::TestDir dir;
  for (const Case& c : cases) {
    const fs::path file = dir.write("Zorvane.xml", c.text);
    test::RecordingView view;
    EXPECT_EQ(chk4Update(view, file, kRelease), c.newer) << c.text.substr(0, 60);
    EXPECT_FALSE(fs::exists(file));
    if (c.newer) {
      EXPECT_EQ(view.line(UpdateLine::FileStatus), "Zorvane-Update wurde gefunden.");
      EXPECT_EQ(view.line(UpdateLine::Download), "");
    } else {
      EXPECT_EQ(view.line(UpdateLine::FileStatus), "Kein Zorvane-Update vorhanden.");
      EXPECT_EQ(view.line(UpdateLine::Download), "Kein Download");
    }
  }
}

TEST(UpdateAddress, HttpsToAnyHostPlainHttpOnlyToThisMachine) {
  for (const char* yes : {"https://updates.example.org/Downloads/Zorvane.exe",
                          "HTTPS://updates.example.org:8443/Downloads/Zorvane.xml",
                          "http://127.0.0.1:8080/Downloads/Zorvane.xml",
                          "http://localhost/Downloads/Zorvane.xml", "http://[::1]:81/x"}) {
    EXPECT_TRUE(fetchableAddress(yes)) << yes;
  }
  for (const char* no :
       {"http://updates.example.org/Downloads/Zorvane.exe", "ftp://127.0.0.1/Zorvane.exe",
        "file:///tmp/Zorvane.exe", "http://127.0.0.1.example.org/x",
        "http://127.0.0.1@updates.example.org/x", "http://localhost%2eexample.org/x",
        "https://user:pass@updates.example.org/x", "/Downloads/Zorvane.xml", ""}) {
    EXPECT_FALSE(fetchableAddress(no)) << no;
  }

  // The settings name the server; without them the build's (none in the tests): no address.
  test::TestContext t;
  t.ctx.CINIFILE = t.dir / "ZORVANE.INI";
  EXPECT_EQ(updateServer(t.ctx), "");
  struct NoWait : WaitPort {
    void waitOneSecond() override {}
    void whileWaiting() override {}
  } wait;
  test::RecordingView view;
  UpdateRun run{t.ctx, view, wait, ""};
  EXPECT_FALSE(downloads(run));
  EXPECT_EQ(view.messages, (decltype(view.messages){{"Problem", "Es wurde keine URL gefunden !"}}));
  settingsFile(t.ctx).setText(keys::UpdateServer, "ftp://updates.example.org");
  EXPECT_FALSE(downloads(run));
  EXPECT_EQ(view.line(UpdateLine::Address), "ftp://updates.example.org");
  EXPECT_EQ(view.line(UpdateLine::FileStatus), "Es wurde kein Update gefunden !");
  EXPECT_EQ(view.busyDepth, 0);

  settingsFile(t.ctx).setText(keys::UpdateServer, " https://updates.example.org/ ");
  EXPECT_EQ(updateServer(t.ctx), "https://updates.example.org");
  EXPECT_EQ(updateAddress(updateServer(t.ctx), kVersionPath),
            "https://updates.example.org/Downloads/Zorvane.xml");
  EXPECT_EQ(updateAddress("", kVersionPath), "");
}

TEST(UpdateInstall, TheInstallerRunsSilentlyIntoTheProgramDirectory) {
  EXPECT_EQ(
      installerArguments("/opt/Zorvane/ZrvUpdate.exe", "/opt/Zorvane/"),
      (std::vector<std::string>{"/opt/Zorvane/ZrvUpdate.exe", "/SILENT", "/DIR=/opt/Zorvane"}));
  EXPECT_EQ(installerArguments("/a b/ZrvUpdate.exe", "/a b")[2], "/DIR=/a b");
}

// The backup cannot be written: the installer stays unstarted, LastUpSize as it was.
TEST(UpdateInstall, AFailedBackupStartsNothing) {
  test::TestContext t;
  t.ctx.CINIFILE = t.dir / "ZORVANE.INI";
  t.ctx.CS_EXEPATH = t.dir.write("zorvane", "program");
  t.dir.write("ZRVPARAM.DBF", "sounds");
  settingsFile(t.ctx).setNumber(keys::LastUpSize, 4711);
  const fs::path ran = t.dir / "ran";
  t.dir.write("ZrvUpdate.exe", "#!/bin/sh\ntouch '" + ran.string() + "'\n");
  struct FailingWrites : FileOps {
    Status writeFile(const fs::path& file, std::string_view) override {
      return status::io(file, "geschrieben", ENOSPC);
    }
  } failing;
  struct Messages : test::CountingUserInterface {
    void message(const std::string& title, const std::string& text, Severity) override {
      told.push_back(title + ": " + text);
    }
    std::vector<std::string> told;
  } ui;
  Context ctx(t.dir.path() / "", t.clock, t.log, ui);
  ctx.CINIFILE = t.ctx.CINIFILE;
  ctx.CS_EXEPATH = t.ctx.CS_EXEPATH;
  {
    const FileOpsOverride override(failing);
    EXPECT_FALSE(startInstaller(ctx));
  }
  EXPECT_EQ(ui.told, (std::vector<std::string>{"Problem: " + std::string(kBackupFailedText)}));
  EXPECT_EQ(settingsFile(ctx).text(keys::LastUpSize), "4711");
  EXPECT_FALSE(ctx.run.installerStarted);
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(fs::exists(ran));
}

}  // namespace
}  // namespace zrv
