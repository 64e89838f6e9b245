// A download against the simulated chip: images, job and captured output.
#pragma once

#include "kobrix.h"
#include "report.h"
#include "simchip.h"
#include "test_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

class LineTest : public ::testing::Test {
protected:
    void SetUp() override {
        kobrix_reset();
        kobrix_use(&port, &clock, nullptr);
        useBuild("kobrix3w");
    }
    void TearDown() override {
        kobrix_reset();
        kobrix_use(nullptr, nullptr, nullptr);
    }

    void useBuild(const char *build) {
        download.job.profile = downloadProfile(build);
        ASSERT_NE(download.job.profile, nullptr) << build;
        download.job.MEM = MEM;
        download.job.MEM2 = MEM2;
    }

    // Starts the chip with the setup so far; the job's device is its line.
    void startChip() {
        chip = std::make_unique<SimChip>(setup);
        download.job.device = chip->path();
    }

    // Runs one call with standard output and error captured; the exit
    // status it ended with, or -1 when it returned.
    int run(const std::function<void()> &call) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int status = -1;
        try {
            call();
        } catch (const CompileExit &e) {
            status = e.status;
        }
        out = testing::internal::GetCapturedStdout();
        errText = testing::internal::GetCapturedStderr();
        return status;
    }

    // What the chip got, once n bytes are in (or after a bounded wait).
    Bytes received(size_t n) {
        chip->waitReceived(n, 3000);
        return chip->received();
    }

    // The report that err() writes for a message of the download.
    static std::string report(const std::string &message) {
        return "line# 0 col# 0 \n\nError: " + message + "\n";
    }

    TestClock clock;
    RecordingPort port{clock};
    SimChip::Setup setup;
    std::unique_ptr<SimChip> chip;
    uint8_t MEM[8192] = {};
    uint8_t MEM2[512] = {};
    std::string out, errText;
};
