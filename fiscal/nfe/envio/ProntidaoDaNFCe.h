#pragma once

#include "core/entities/TT_EMP.h"
#include "core/util/VendrixForward.h"

#include <QList>
#include <QStringList>

namespace vx::nfe {

// What a counter sale's NFC-e needs before the sale is recorded, so that a
// sale is never booked with a document that cannot be signed: the issuer's
// tax ids and city code, the CSC, a certificate that opens and is in force,
// and for every product its unit, its fiscal classification (NCM) and a
// tax situation the company's regime can carry. Each problem is one
// Portuguese sentence the cashier (or whoever keeps the registers) can act
// on; none means the document can be built.
class ProntidaoDaNFCe
{
public:
    ProntidaoDaNFCe(Session &session, const Clock &relogio);

    QStringList Problemas(const TT_EMP &empresa, const QList<int> &produtos) const;

    // The parts alone, for the registers that check what they save.
    static QStringList ProblemasDoEmitente(const TT_EMP &empresa, const QString &ibgeDaCidade);
    QStringList ProblemasDoCertificado(const TT_EMP &empresa) const;
    QStringList ProblemasDosProdutos(const TT_EMP &empresa, const QList<int> &produtos) const;
    // One product as its register holds it: unit of sale, NCM and tax
    // situation under the company's regime.
    static QStringList ProblemasDoProduto(const QString &unidade, const QString &ncm, const QString &codcst,
                                          bool simples);

    // The message shown when there are problems.
    static QString Mensagem(const QStringList &problemas);

private:
    Session &m_session;
    const Clock &m_relogio;
};

} // namespace vx::nfe
