#pragma once

#include "core/util/VendrixForward.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vx::sales {

// What the cancellation of a collection (payment order of kind "CL") is
// given by its caller.
struct OrdemACancelar
{
    int cdcoleta = 0;
    QString tipo;   // order kind; only "CL" is cancelled here
    QString st;     // ST of the register entry that paid it
    int nrlan = 0;  // that register entry
    int codcx = 0;  // its register; 0 or less: the collection was not paid yet
};

struct ContasDeEstorno
{
    int credito = 0; // T_CONFIG.CTAESTORNOCRED
    int debito = 0;  // T_CONFIG.CTAESTORNODEB
};

// The cancellation of a collection with a reason and the release of a
// holder of "CancelarColetanoCaixa1" (or an administrator). An unpaid
// collection is cancelled and its goods leave the stock again through the
// one stock writer; a paid one is reopened and its register entry reversed.
// Everything runs in one transaction.
class CancelamentoDeOrdem
{
public:
    // With `tentativas`, repeated failures for one user code wait.
    CancelamentoDeOrdem(Session &session, const Clock &clock, ControleDeTentativas *tentativas = nullptr);

    // An active user with the right or an administrator, whose password
    // matches the stored salted hash. The code is a bound parameter
    // compared for equality, so a wildcard matches nobody.
    bool Autorizado(const QString &usuario, const QString &senha);

    // Throws vx::Error ("O motivo é obrigatório!", "Não autorizado!", or what
    // the database said); nothing is left half written.
    void Cancelar(const OrdemACancelar &ordem, const QString &motivo, const QString &usuario, const QString &senha,
                  const QString &usuarioLogado, int empresaLogada, const QString &computador,
                  const ContasDeEstorno &contas);

    static QString MotivoDeEstorno() { return QStringLiteral("ESTORNO DE LANCAMENTO DE CAIXA"); }

private:
    void reporEstoque(int cdcoleta, int empColeta, int cdfor, int empFor, const QString &usuarioLogado,
                      int empresaLogada);
    void estornarEntrada(const OrdemACancelar &ordem, const QString &usuarioLogado, const ContasDeEstorno &contas);

    Session &m_session;
    const Clock &m_clock;
    ControleDeTentativas *m_tentativas;
};

// The cheques received on one sale (type "V"), and their deletion.
struct LinhaDeCheque
{
    int autocod = 0;
    int cdcli = 0;
    QString nrcheque, banco, conta, nrven;
    QDate emissao, vencto;
    QString valor; // ",0.00"
};

QList<LinhaDeCheque> ChequesDaVenda(Session &session, const QString &nrven, int cdcli);
void ExcluirCheque(Session &session, int autocod);

} // namespace vx::sales
