#pragma once

#include "boleto/issue/EmissaoDeBoletos.h"

#include <QByteArray>

namespace vx {
class TT_CLI;
}

namespace vx::finance {
struct DadosDoBoletoGateway;
}

namespace vx::boleto {

// The gateway's request for one title of the list.
finance::DadosDoBoletoGateway DadosDoTitulo(const LinhaDoBoleto &linha, const TT_CLI &cliente, const QString &descricao,
                                           const TT_EMP &empresaAtual, const QString &identificadorExterno);

struct TituloRegistrado
{
    int autocod = 0;
    QString idBoleto, link, nossoNumero;
};

struct ResultadoDoGateway
{
    QList<TituloRegistrado> registrados;
    QStringList linksRegistrados; // titles registered before: skipped, their links offered
    QList<int> jaRegistrados;     // those titles' keys, for the offer to e-mail their links
};

// Registers the titles of a digital account at the gateway, one token for
// the run. Each title's external identifier (the account's NRBOLETO + 1) is
// committed before the call, so it is never sent twice; the reply is saved
// on the title in one transaction. A title registered before is skipped
// and the run goes on. A failing call stops the run with "Operação falhou,
// boleto Não enviado!" and the reason; a save that fails after the gateway
// registered the boleto is logged and told with the gateway's id.
ResultadoDoGateway RegistrarNoGateway(Session &session, const QString &codigoBanco, const TT_EMP &empresaAtual,
                                      const QList<LinhaDoBoleto> &linhas, const QDateTime &agora,
                                      const QString &caFile = {},
                                      const std::function<void(int, int)> &progresso = {});

} // namespace vx::boleto
