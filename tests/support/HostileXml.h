#pragma once

#include <QByteArray>
#include <vector>

namespace vx::test {

// Files an attacker would hand to an import, each breaking one bound of the
// XML layer: the tests check that each is refused, the benchmark that each
// is refused within its time and memory.
struct HostileXml
{
    const char *nome;
    QByteArray bytes;
    const char *regra; // a piece of the Portuguese refusal, naming the rule
};

const std::vector<HostileXml> &hostileXmlFiles();

} // namespace vx::test
