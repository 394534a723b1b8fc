#pragma once

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace vx::dfe {

// A text written a few bytes at a time (a document's tags, names and
// values), copied into room kept ahead of its end: an append's own checks
// would cost more than the copy. The text is taken once, at the end.
class SaidaDeBytes
{
public:
    SaidaDeBytes() = default;
    SaidaDeBytes(const SaidaDeBytes &) = delete;
    SaidaDeBytes &operator=(const SaidaDeBytes &) = delete;

    void bruto(const char *s, qsizetype n)
    {
        if (m_fim - m_p < n)
            crescer(n);
        if (n > 0)
            memcpy(m_p, s, size_t(n));
        m_p += n;
    }
    void bruto(const char *s) { bruto(s, qsizetype(strlen(s))); }
    void bruto(const unsigned char *s) { bruto(reinterpret_cast<const char *>(s)); }

    QByteArray saida()
    {
        m_saida.truncate(escritos());
        m_p = m_fim = nullptr;
        return std::move(m_saida);
    }

private:
    qsizetype escritos() const { return m_p ? m_p - m_saida.constData() : 0; }

    void crescer(qsizetype n)
    {
        const qsizetype usado = escritos();
        m_saida.resize(std::max(2 * m_saida.size(), usado + n + 64 * 1024));
        m_p = m_saida.data() + usado;
        m_fim = m_saida.data() + m_saida.size();
    }

    QByteArray m_saida;
    char *m_p = nullptr;
    char *m_fim = nullptr;
};

} // namespace vx::dfe
