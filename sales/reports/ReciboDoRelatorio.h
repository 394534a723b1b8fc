#pragma once

#include "core/report/DisplayList.h"

#include <QString>
#include <QStringList>

namespace vx {
class TT_EMP;
class TT_RECIBO;
}

// The payment receipt of the shared print form: one page with one or two
// copies, kept as a PDF in the folder "Recibos" of the Vendrix home.
namespace vx::sales::relatorios {

// The receipt's file in "Recibos": the payer's first 10 characters, less
// any that a file name cannot hold and any leading dots (a name left empty
// gives "RECIBO"), then "(" + the month's first three letters + "-" + the
// year + ").PDF". So no name can reach another folder.
QString NomeDoArquivoDoRecibo(const QString &decli, quint16 ano, quint16 mes, const QStringList &meses);

struct ImagensDoRecibo
{
    QString logo;        // the company's logo file (LOCALLOGO)
    QString logoPadrao;  // "LOGO.BMP" of the Vendrix home
    QString assinatura;  // "Assinatura.bmp" of the Vendrix home
};

// "RECIBO" (Letter, portrait): the company's (or, for a supplier, the
// supplier's) header, number, amount and amount in words, payer, reference,
// place and date, in one copy or two on the same page.
report::Document MontarRecibo(const TT_EMP &empresa, bool duasVias, bool paraFornecedor, const TT_RECIBO &recibo,
                              const ImagensDoRecibo &imagens);

// The text mask of the printouts: each "*" takes the next character of the
// trimmed text, any other character is copied; it stops when either ends.
QString AplicarMascara(const QString &texto, const QString &mascara);

} // namespace vx::sales::relatorios
