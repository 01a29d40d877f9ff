#pragma once
// Scoped busy indication. Nested guards share one busy cursor: every guard
// asks for it, and only the last guard to end takes it away.

class HourGlass {
public:
    HourGlass();
    ~HourGlass();
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;

private:
    static int InstanceCount; // guards alive
};
