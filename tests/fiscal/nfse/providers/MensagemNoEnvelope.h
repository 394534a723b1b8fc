#pragma once

// The signed message a SOAP body carries as markup (neither escaped nor in
// CDATA), cut out of the body's bytes where it stands. Its signatures were
// made over the message on its own, before any envelope existed, and are
// judged that way: inclusive C14N of a signed element left in place would
// also take in the namespaces the envelope declares around it.
#include <QByteArray>
#include <QString>

namespace vx::test {

// A system that sends only the content of the message's root gets it back
// under the message's own root, as the city puts it together again. Empty
// when the message does not travel in the body whole and unchanged.
inline QByteArray MensagemRecortada(const QByteArray &corpo, const QString &mensagem)
{
    QByteArray m = mensagem.toUtf8();
    if (m.startsWith("<?xml"))
        m = m.mid(m.indexOf("?>") + 2);
    if (m.isEmpty())
        return {};
    if (const qsizetype i = corpo.indexOf(m); i >= 0)
        return corpo.mid(i, m.size());
    const qsizetype abre = m.indexOf('>') + 1;
    const qsizetype fecha = m.lastIndexOf("</");
    if (abre <= 0 || fecha < abre)
        return {};
    const QByteArray conteudo = m.mid(abre, fecha - abre);
    const qsizetype i = corpo.indexOf(conteudo);
    return i < 0 || conteudo.isEmpty() ? QByteArray() : m.left(abre) + corpo.mid(i, conteudo.size()) + m.mid(fecha);
}

} // namespace vx::test
