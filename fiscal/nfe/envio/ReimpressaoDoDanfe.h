#pragma once

#include "fiscal/nfe/codes/NFeCodes.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::nfe {

// The look-ups and texts of the DANFE reprint: an issued note found by its
// order or number within the company, its authorised file in the sent
// folder, and the layout version the screen prints with. Nothing here
// writes to the database.
namespace reimpressao {

// The number of the company's note issued for an order (the first row);
// none when the order has no note. A text that is no order number finds
// nothing.
std::optional<QString> NumeroDaNotaDoPedido(Session &session, int cdemp, const QString &pedido);

// The access key of the company's note of that number and model; empty when
// there is none (the series is not part of the search).
QString ChaveDaNota(Session &session, int cdemp, const QString &numero, bool nfce);

// Whether the note of that key is cancelled: its invoice row marked so
// (ST "C"), or, for a note the database does not hold, the authority's
// registered cancellation kept in the model's "Cancelados" folder. Its
// reprint carries the "NF-e CANCELADA" mark: the authorised file it prints
// from still says authorised.
bool NotaCancelada(Session &session, const QString &pastaDoModelo, const QString &chave);

// "<pasta do modelo>/enviados/<chave>-nfe.xml".
QString ArquivoEnviado(const QString &pastaDoModelo, const QString &chave);

// The layout box: "3.10" and "4.00" as written, any other text 2.00.
TpcnVersaoDF VersaoDaTela(const QString &texto);
// The configuration row's VERSAONFE: "3.10" or "4.00"; any other text keeps
// the component's version (none).
std::optional<TpcnVersaoDF> VersaoDaConfiguracao(const QString &texto);

// What a DPEC note's DANFE prints as its protocol: the protocol, a blank
// and the receipt's date and time.
QString ProtocoloDpec(const QString &protocolo, const QDateTime &recebimento);

// "Qtd. DANFE:": a whole number of copies from 1 to 99; none otherwise.
std::optional<int> Copias(const QString &texto);

} // namespace reimpressao
} // namespace vx::nfe
