/*
 * Reads the environment's locale once at construction and answers from that copy afterwards.
 */
#include "External/LinuxConventions.h"

LinuxConventions::LinuxConventions() : LinuxConventions(quarn::HostLocale::fromEnvironment()) {}

LinuxConventions::LinuxConventions(const quarn::HostLocale& pLocale) : fLocale(pLocale) {}
