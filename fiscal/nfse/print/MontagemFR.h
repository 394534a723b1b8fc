#pragma once

#include "fiscal/nfse/print/ModeloFR.h"

#include "core/report/DisplayList.h"

#include <functional>
#include <optional>

namespace vx::report {
class TDataSetFR;
}

// Lays a read template out over named datasets, as the report designer
// would: each report page of the template starts on a new sheet of its own
// paper; the report title, the page header and footer, the data bands (a
// master band once per record of its dataset, with its header before and
// its footer after, and group bands where their condition changes), the
// child bands, overlays and the summary; memos whose text
// mixes plain text with expressions in brackets ([Dataset."Campo"],
// [<Dataset."Campo">], [Page#], [TotalPages#], [Date], string literals,
// '+', IIF, FormatFloat, UpperCase, LowerCase, Trim), lines, rectangles,
// pictures (from a dataset's bytes, a file or the template itself) and
// QR codes. A template object this program cannot draw, or an expression it
// cannot read, raises vx::Error naming the object: a DANFSe printed without
// part of what its template asks for would be a different document.
namespace vx::nfse::fr {

struct TOpcoesMontagemFR
{
    // The dataset of a name the template gives (the designer's names,
    // letter case ignored); null for a name there is none of.
    std::function<const vx::report::TDataSetFR *(const QString &nome)> DataSet;
    // Margins in millimetres that replace the template's, side by side.
    std::optional<double> MargemEsquerda, MargemSuperior, MargemDireita, MargemInferior;
    // Objects drawn as the QR code of a text instead of what the template holds.
    QHash<QString, QString> QrCodes;
};

// The pages of one document laid out, numbered from 1 across every report
// page of the template.
vx::report::Document MontarModeloFR(const TModeloFR &modelo, const TOpcoesMontagemFR &opcoes);

} // namespace vx::nfse::fr
