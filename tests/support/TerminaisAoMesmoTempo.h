#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QSet>

#include <exception>
#include <string>
#include <thread>
#include <vector>

namespace vx::test {

// Runs `terminal(qual)` for `conexoes` terminals on threads of their own at
// once and gives back every number they were handed, together: the tests of
// a shared counter then check there are as many distinct numbers as saves.
// A terminal that throws fails the test with its message and its index.
template <typename Numero, typename Terminal>
QSet<Numero> NumerosDosTerminaisAoMesmoTempo(int conexoes, Terminal terminal)
{
    std::vector<QList<Numero>> numeros(conexoes);
    std::vector<std::string> falha(conexoes);
    std::vector<std::thread> t;
    for (int i = 0; i < conexoes; ++i)
        t.emplace_back([&, i] {
            try {
                numeros[i] = terminal(i);
            } catch (const std::exception &e) {
                falha[i] = e.what();
            }
        });
    for (auto &x : t)
        x.join();
    QSet<Numero> todos;
    for (int i = 0; i < conexoes; ++i) {
        EXPECT_EQ(falha[i], "") << i;
        for (Numero n : numeros[i])
            todos.insert(n);
    }
    return todos;
}

} // namespace vx::test
