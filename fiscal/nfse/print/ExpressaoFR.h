#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>

namespace vx::report {
class TDataSetFR;
}

// The expressions of a template's memos: a field of a dataset at the record
// the band prints, the page counters, the date, literals and the few
// functions a DANFSe template uses. Failures raise vx::Error with a
// Portuguese message naming the object and the expression.
namespace vx::nfse::fr {

struct TAmbienteFR
{
    std::function<const vx::report::TDataSetFR *(const QString &nome)> DataSet;
    // The record of each dataset a band prints (lower-case name); the first
    // record of any other.
    QHash<QString, int> Linhas;
    int Linha = 1; // Line#: the band's record, from 1
    int Pagina = 1;
    int TotalPaginas = 1;
    QString Objeto; // the memo being filled, for messages
};

// How a value shows in a memo: its display format (DisplayFormat.Kind and
// FormatStr as the designer writes them) and whether zeros are hidden.
struct TFormatoFR
{
    QString Tipo;    // fkText (none), fkNumeric, fkDateTime
    QString Formato; // "%2.2n", "%2.2f", "%2.2m", "#,##0.00", "dd/mm/yyyy"…
    bool OcultarZeros = false;
};

QVariant AvaliarExpressaoFR(const QString &expressao, const TAmbienteFR &ambiente);
QString TextoDoValorFR(const QVariant &valor, const TFormatoFR &formato);
// A memo's text with each bracketed expression replaced by its value;
// `delimitadores` as the memo gives them ("[,]").
QString PreencherTextoFR(const QString &texto, const QString &delimitadores, const TFormatoFR &formato,
                         const TAmbienteFR &ambiente);
// Whether the text asks for the page counters (it must be filled per page).
bool UsaPaginasFR(const QString &texto);
// Delphi's FormatFloat with "," as the decimal and "." as the thousands sign.
QString FormatarNumeroFR(double valor, const QString &mascara);

} // namespace vx::nfse::fr
