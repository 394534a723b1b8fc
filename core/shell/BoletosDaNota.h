#pragma once

#include <QList>

#include "core/util/Currency.h"

#include <QDate>
#include <QString>

namespace vx::shell {

// The titles for the boleto screen ("TF_Boletos" of the registry): those of
// an invoice ("N", after a recording or a re-billing), of a sale ("P"), or
// one receivable title or one group of titles ("C").
struct BoletosDaNota
{
    Currency total;          // the invoice's total
    QString lbtotal;         // "Valor Total da Venda R$: " and the total
    QString tipo = QStringLiteral("N");
    QString codtit;          // the order, or the invoice's number without one
    QString empven, codemp, empcli, cdcli;
    QString portador;        // the bank chosen on the invoice screen
    int codnf = 0;           // T_NFS.AUTOCOD
    // Mode "C": the title (AUTOCOD), or the group's instalment and due date.
    int autocod = 0;
    int seqtit = 0;
    QDate ventit;
    bool agrupada = false;   // the group as one row
};

// The boleto screen implements it; the invoice screen finds it on the screen
// the registry made and shows it modally.
class IBoletosDaNota
{
public:
    virtual ~IBoletosDaNota() = default;
    virtual void EmitirBoletos(const BoletosDaNota &boletos) = 0;
};

// The receivables query's marked titles (AUTOCOD), in the order the user
// marked them, printed at once without the issuing screen.
struct BoletosMarcados
{
    QList<int> autocods;
};

// The boleto screen implements it beside IBoletosDaNota.
class IBoletosMarcados
{
public:
    virtual ~IBoletosMarcados() = default;
    virtual void ImprimirBoletosMarcados(const BoletosMarcados &marcados) = 0;
};

// What a screen says where it would open the boleto screen while this
// version has none registered: boleto issuing is not part of it, and the
// titles stay in the receivables.
inline QString MensagemSemEmissaoDeBoletos()
{
    return QStringLiteral("A emissão de boletos não faz parte desta versão do Vendrix. Os títulos continuam "
                          "registrados em Contas a Receber.");
}

// The registry's name of the boleto screen.
inline QString TelaDeBoletos()
{
    return QStringLiteral("TF_Boletos");
}

} // namespace vx::shell
