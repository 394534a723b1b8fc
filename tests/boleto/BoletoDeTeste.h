#pragma once

#include "boleto/banks/Bancos.h"
#include "tests/support/MensagemDoErro.h"
#include "tests/support/RelogiosDeTeste.h"

#include <QDir>
#include <QJsonObject>

#include <functional>
#include <memory>

namespace vx::test {

// A boleto run put together from a JSON description (the input.json of a
// golden case): bank, beneficiary, titles, layout and clock.
struct RunDeTeste
{
    std::unique_ptr<RelogioFixo> relogio;
    std::unique_ptr<boleto::Boleto> boleto;
    int numeroRemessa = 1;
};

RunDeTeste montarRun(const QJsonObject &entrada);
// The run of a print case (data/print/<caso>/input.json), its first title
// copied until the list holds `titulos`, each copy with a document number
// of its own.
RunDeTeste runDoCasoDeImpressao(const QString &caso, int titulos);
// A component on a fixed clock (2025-02-10 10:11:12) with the bank family set up.
RunDeTeste runVazio(const QString &tipoCobranca);
// Fills a title from JSON fields (the names of the title's properties).
void preencherTitulo(boleto::Titulo &t, const QJsonObject &campos);

// Leaves in `pasta` exactly the files named (each holding "x"), every other
// file removed: the remittances a run finds already written that day.
void deixarSoOsArquivos(const QDir &pasta, const QStringList &arquivos);
// Leaves a barcode with its sidecar (due date, amount, line) for the checker.
void deixarCodigoDeBarras(const QString &nome, const QString &codigo, const QString &linha, const QDate &vencimento,
                          const QString &valorEmCentavos);
// Leaves the free field of a bank whose row declares a check key, with the
// rule, for the key's own re-computation; nothing for the other banks.
void deixarChave(const QString &nome, const QString &codigo, const boleto::PerfilDoBanco &perfil);
// Leaves a remittance file with its sidecar (layout, record lengths, amounts) for the checker.
void deixarRemessa(const QString &nome, const QByteArray &conteudo, const boleto::Boleto &b, const QStringList &valores);

} // namespace vx::test
