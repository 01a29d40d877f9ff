#pragma once
// One point (x, y) that a least-squares fit passes near.

class ControlPair {
public:
    ControlPair(double x = 0.0, double y = 0.0) : fX(x), fY(y) {}

    double x() const { return fX; }
    double y() const { return fY; }

private:
    double fX;
    double fY;
};
