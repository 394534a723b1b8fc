#pragma once

#include "fiscal/nfse/model/NFSePartes.h"

#include <QDate>
#include <QString>

namespace vx::nfse {

// What the header of a DSF layout's batch (ISSDSF, ISSSaoPaulo) says of its
// notes: the first and the last issue dates, the services and the
// deductions.
class TotaisDoLoteDSF
{
public:
    void Incluir(const QDate &emissao, const Decimal &servicos, const Decimal &deducoes)
    {
        if (m_notas == 0 || emissao < m_inicio)
            m_inicio = emissao;
        if (m_notas == 0 || emissao > m_fim)
            m_fim = emissao;
        ++m_notas;
        m_servicos = m_servicos + servicos;
        m_deducoes = m_deducoes + deducoes;
    }

    QString Inicio() const { return m_inicio.toString(QStringLiteral("yyyy-MM-dd")); }
    QString Fim() const { return m_fim.toString(QStringLiteral("yyyy-MM-dd")); }
    QString Servicos() const { return total(m_servicos); }
    QString Deducoes() const { return total(m_deducoes); }

private:
    // Two decimals, a whole amount without its ".00".
    static QString total(const Decimal &v)
    {
        QString t = v.toString(2);
        const qsizetype p = t.indexOf(QStringLiteral(".00"));
        if (p >= 0)
            t.remove(p, 3);
        return t;
    }

    int m_notas = 0;
    QDate m_inicio, m_fim;
    Decimal m_servicos, m_deducoes;
};

} // namespace vx::nfse
