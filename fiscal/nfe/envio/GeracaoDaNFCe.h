#pragma once

#include "fiscal/nfe/codes/NFeCodes.h"
#include "fiscal/nfe/envio/RegistrosDaNota.h"

#include <QDateTime>
#include <QStringList>
#include <functional>

namespace vx {
class Clock;
}

namespace vx::nfe {

class TNFe;

// What the document of an invoice row needs beyond its rows: the
// component's environment and, for an NF-e, the DANFE kind of its report.
struct OpcoesDaGeracao
{
    TVIVoTipoAmbiente ambiente = TVIVoTipoAmbiente::taHomologacao;
    TVIVoTipoImpressao tipoDANFE = TVIVoTipoImpressao::tiRetrato;
    // Shown when the customer's postal code is not a number; the run goes on.
    std::function<void(const QString &mensagem)> aviso;
};

// Builds one fiscal document (NFC-e for model 65, NF-e for 55) from the rows
// of a recorded invoice, and the invoice totals that go back into its row.
// Pure rules: no database, no files. The item listing "ItensDaNota.txt" is
// returned as lines.
class GeracaoDaNFCe
{
public:
    GeracaoDaNFCe(const RegistrosDaNota &registros, OpcoesDaGeracao opcoes);

    // Fills `nfe` (an empty document) and `registros.nota`'s totals. Raises
    // vx::Error "Órgão governamental inválido no cadastro do cliente" for a
    // government body outside the four accepted names; the listing of the
    // items processed is kept in Listagem() on every outcome.
    void Gerar(TNFe &nfe, TT_NFS &nota);

    const QStringList &Listagem() const { return m_listagem; }

    // Single rules, public for the tests.
    static TOrigemMercadoria Origem(const QString &codcst);
    static bool Simples(const TT_EMP &empresa);
    // The 13 columns of one listing line.
    static QString LinhaDaListagem(const QStringList &colunas);

private:
    const RegistrosDaNota &m_r;
    OpcoesDaGeracao m_opcoes;
    QStringList m_listagem;
};

// The whole step on the database: reads the rows, builds the document into
// `nfe`, writes the recomputed totals into `t_nfs` and the item listing to
// "ItensDaNota.txt" in the Vendrix home (also when building failed).
void GerarNFCe(Session &session, TT_NFS &nota, const TT_EMP &empresaAtual, int codigoDoConsumidor, TNFe &nfe,
               const OpcoesDaGeracao &opcoes, const Clock &relogio);

} // namespace vx::nfe
