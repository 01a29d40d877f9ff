#pragma once

class Sink;
class Source;

// The empty payload of a closing link: reads and writes nothing.
class TestStreamable {
public:
    TestStreamable() = default;
    TestStreamable(const TestStreamable&) = default;
    TestStreamable& operator=(const TestStreamable&) = default;
    explicit TestStreamable(Source&) {}
    void write(Sink&) const {}
};
