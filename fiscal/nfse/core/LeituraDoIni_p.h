#pragma once

// The reading forms of the INI text shared by the reader base's INI readers.
#include "core/util/IniFile.h"
#include "fiscal/nfse/core/LeitorNFSe.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::nfse::detail {

using namespace Qt::StringLiterals;

inline bool temSecao(const vx::IniFile &ini, const QString &secao)
{
    for (const QString &s : ini.sections())
        if (s.compare(secao, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The reading forms of one section.
class Leitura
{
public:
    Leitura(const vx::IniFile &ini, const TVIVoNFSeXProvider &p, QString secao, const QString &quebra)
        : m_ini(ini), m_p(p), m_secao(std::move(secao)), m_quebra(quebra)
    {
    }
    bool tem(const QString &chave) const { return m_ini.contains(m_secao, chave); }
    // Whether the form has the section at all.
    bool existe() const { return temSecao(m_ini, m_secao); }
    QString t(const QString &chave, const QString &padrao = {}) const
    {
        return tem(chave) ? m_ini.value(m_secao, chave) : padrao;
    }
    QString quebras(const QString &chave) const
    {
        QString s = t(chave);
        if (!m_quebra.isEmpty())
            s.replace(m_quebra, u"\r\n"_s);
        return s;
    }
    Decimal n(const QString &chave) const { return TNFSeRClass::LerNumeroIni(t(chave)); }
    int i(const QString &chave) const
    {
        bool ok = false;
        const int v = t(chave).trimmed().toInt(&ok);
        return ok ? v : 0;
    }
    bool b(const QString &chave, bool padrao) const
    {
        bool ok = false;
        const int v = t(chave).trimmed().toInt(&ok);
        return ok ? v != 0 : padrao;
    }
    TnfseSimNao sn(const QString &chave, const QString &padrao = {}) const
    {
        bool ok = false;
        return m_p.StrToSimNao(ok, t(chave, padrao));
    }
    template <class E> E c(E (*conv)(bool &, QStringView), const QString &chave, const QString &padrao = {}) const
    {
        bool ok = false;
        return conv(ok, t(chave, padrao));
    }
    // The lenient date: an empty value keeps the field, "0" clears it.
    void dataL(QDateTime &campo, const QString &chave) const
    {
        const QString v = t(chave).trimmed();
        if (v.isEmpty())
            return;
        campo = v == u"0"_s ? QDateTime() : TNFSeRClass::LerDataIni(v).value_or(QDateTime());
    }
    QDateTime dataI(const QString &chave, const QDateTime &padrao = {}) const
    {
        return TNFSeRClass::LerDataIni(t(chave)).value_or(padrao);
    }
    const TVIVoNFSeXProvider &p() const { return m_p; }

private:
    const vx::IniFile &m_ini;
    const TVIVoNFSeXProvider &m_p;
    QString m_secao;
    const QString &m_quebra;
};

} // namespace vx::nfse::detail
