#pragma once

#include <QString>
#include <QStringList>

namespace vx {
class Session;
class TT_BCO;
}

namespace vx::boleto {

// The account of a code typed on the register (compared trimmed); a new
// record holding the code when there is none (`existe` false).
TT_BCO CarregarConta(Session &session, const QString &cdban, bool *existe = nullptr);

enum class ResultadoDaGravacao { Incluido, Atualizado };

// Saves the register's record in one transaction. A code that another row
// already has is refused (one row per carrier code). The counters REMESSA,
// NRBOLETO and LOTE are written only when the user changed them, and only
// while the stored value is still the one loaded: a counter another
// station advanced meanwhile is refused, never set back. Secrets are
// sealed by the entity layer.
ResultadoDaGravacao SalvarConta(Session &session, const TT_BCO &carregada, const TT_BCO &editada);
// "Registro incluído com sucesso!!!" or "Registro atualizado com sucesso!!!".
QString MensagemDaGravacao(ResultadoDaGravacao r);

// A certificate chosen for the PIX provider, as stored: a file inside the
// Vendrix home below its folder, any other with its full path.
QString CaminhoDoCertificado(const QString &escolhido);
// "OK" when the file (relative to the Vendrix home, or a full path) opens
// as a PKCS#12 certificate with `senha`; "Arquivo não especificado",
// "Arquivo não encontrado", or the reason it does not open.
QString VerificarCertificado(const QString &arquivo, const QString &senha);

// The names the register's lists offer, in the order of their enumerations.
QStringList NomesDosTiposDeCobranca();
// What the bank register shows for a stored name: the bank's number and
// name for a collection type, Portuguese words for a PIX environment.
QString LegendaDoTipoDeCobranca(const QString &nome);
QString LegendaDoAmbientePix(const QString &nome);
QStringList NomesDosTiposDeChavePix();
QStringList NomesDosAmbientesPix();
QStringList NomesDosPsps();
// The environment a stored text selects: "ambTeste", "ambProducao", else "ambPreProducao".
QString AmbienteDaConta(const QString &armazenado);

} // namespace vx::boleto
