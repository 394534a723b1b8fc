#pragma once

// The texts the NFS-e tests compare: the message an action raises and the
// errors of a response.

#include "fiscal/nfse/core/RespostasNFSe.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

namespace vx::nfse::test {

// The message `f` raised, or empty when it raised nothing.
inline QString mensagemDe(const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// "code: text" of each error, a line each.
inline QString erros(const TNFSeWebserviceResponse &r)
{
    QStringList l;
    for (const auto &e : r.Erros)
        l << e.Codigo + QStringLiteral(": ") + e.Descricao;
    return l.join(u'\n');
}

// A value as the user typed it and as it stands in a message's text: every
// sign the markup uses becomes its reference, so a reference already typed
// goes out as the text the user sees.
struct ValorDigitado
{
    const char *nome;
    QString valor;
    QString escrito;
};

inline const ValorDigitado kValoresDigitados[] = {
    {"sem sinais", QStringLiteral("AB"), QStringLiteral("AB")},
    {"e comercial", QStringLiteral("A&B"), QStringLiteral("A&amp;B")},
    {"sinal de menor", QStringLiteral("A<B"), QStringLiteral("A&lt;B")},
    {"referência já digitada", QStringLiteral("A&amp;B"), QStringLiteral("A&amp;amp;B")},
};

} // namespace vx::nfse::test
