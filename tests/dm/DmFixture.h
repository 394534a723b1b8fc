#pragma once

#include "core/db/ConnectionInfo.h"
#include "core/dm/Servicos.h"

#include <QString>
#include <QStringList>

namespace vx::test {

// Writes the connection file of the Vendrix home so that it points at the
// given database, and forgets the settings loaded before.
void ApontarArquivoDeConexao(const TVendrixDbConnectionInfo &info);

// A migration stand-in that counts its runs and fails on request.
class AtualizadorFalso : public IAtualizadorDoBanco
{
public:
    void AtualizarBanco(Session &conexao) override;
    int execucoes = 0;
    QString falha;  // raise vx::Error with this message when not empty
};

class StatusFalso : public IStatusProcessamento
{
public:
    void IniciarEtapa(const QString &AEtapa, const QString &AMensagem) override { etapas << AEtapa + u'|' + AMensagem; visivel = true; }
    void FinalizarEtapa() override { visivel = false; }
    QStringList etapas;
    bool visivel = false;
};

class AvisosFalsos : public IAvisos
{
public:
    void MensagemOK(const QString &texto) override { mensagens << texto; }
    void MensagemSimples(const QString &texto) override { mensagens << texto; }
    QStringList mensagens;
};

} // namespace vx::test
