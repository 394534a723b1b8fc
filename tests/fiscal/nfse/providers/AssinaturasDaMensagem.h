#pragma once

// The signatures a message carries, each named by the element its reference
// covers and judged by xmlsec1 in the message as written: a case that lists
// them fails when a system stops signing an element or signs it where it no
// longer verifies.
#include "tests/fiscal/nfse/providers/AssinaturaPorPosicao.h"

#include <QRegularExpression>
#include <QSet>

namespace vx::test {

using namespace Qt::StringLiterals;

inline QString AssinaturasDaMensagem(const QByteArray &mensagem)
{
    const QString xml = QString::fromUtf8(mensagem);
    static const QRegularExpression referencia(u"<(?:[\\w.-]+:)?Reference\\s+URI=\"([^\"]*)\""_s);
    static const QRegularExpression declaracao(u"\\sxmlns(?::[\\w.-]+)?=\"([^\"]*)\""_s);
    QStringList espacos{QString()};
    for (auto it = declaracao.globalMatch(xml); it.hasNext();) {
        const QString ns = it.next().captured(1);
        if (!espacos.contains(ns))
            espacos << ns;
    }
    QStringList linhas;
    int n = 0;
    for (auto it = referencia.globalMatch(xml); it.hasNext();) {
        ++n;
        const QString uri = it.next().captured(1);
        QString elemento = u"(documento)"_s, atributo = u"Id"_s;
        QStringList comId;
        if (uri.startsWith(u'#')) {
            const QRegularExpression alvo(u"<(?:[\\w.-]+:)?([\\w.-]+)\\b[^>]*\\s(Id|id|ID)=\""_s
                                          + QRegularExpression::escape(uri.mid(1)) + u'"');
            const QRegularExpressionMatch m = alvo.match(xml);
            elemento = m.hasMatch() ? m.captured(1) : u"(sem elemento %1)"_s.arg(uri);
            atributo = m.hasMatch() ? m.captured(2) : atributo;
            for (const QString &ns : espacos)
                comId << (ns.isEmpty() ? elemento : ns + u':' + elemento);
        }
        const QString erro = VerificarAssinaturaPorPosicao(mensagem, n, comId, atributo);
        linhas << elemento + (erro.isEmpty() ? u": confere"_s : u": não confere na mensagem"_s);
    }
    return linhas.isEmpty() ? u"(nenhuma assinatura)\n"_s : linhas.join(u'\n') + u'\n';
}

} // namespace vx::test
