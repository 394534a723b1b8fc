/*
 * Rewrites customer addresses from what a postal-code lookup returns, one transaction per
 * customer, tallying updates, skips and failures. The customers are loaded up front and then
 * handled in turn, with progress reported after each. Session, service and clock are held by
 * reference, so they must outlive the object.
 */
#include "core/shell/AtualizacaoDeEnderecos.h"

#include "core/db/Session.h"
#include "core/dm/Enderecos.h"
#include "core/util/Clock.h"
#include "core/util/DocumentValidator.h"
#include "core/util/Error.h"
#include "core/util/Texts.h"

#include <QSqlQuery>

namespace vx::shell {

using namespace Qt::StringLiterals;

QString ResultadoDaAtualizacaoDeEnderecos::Resumo() const
{
    QString r = u"Endereços atualizados: %1\nClientes sem alteração: %2\nFalhas na consulta do CEP: %3"_s.arg(atualizados)
                    .arg(ignorados)
                    .arg(falhas);
    if (interrompida)
        r += u"\nProcesso interrompido pelo usuário."_s;
    // Appended instead of going through arg, so a "%1" inside the failure text stays as it is.
    if (!ultimaFalha.isEmpty())
        r += u"\nÚltima falha: "_s + ultimaFalha;
    return r;
}

AtualizacaoDeEnderecos::AtualizacaoDeEnderecos(Session &conexao, IConsultaCep &servico, const Clock &relogio)
    : m_conexao(conexao), m_servico(servico), m_relogio(relogio)
{
}

ResultadoDaAtualizacaoDeEnderecos AtualizacaoDeEnderecos::Executar(const std::function<void(int, int)> &progresso,
                                                                  const std::atomic_bool &parar)
{
    struct Cliente
    {
        int cdcli;
        QString cep;
    };
    QList<Cliente> clientes;
    {
        // A NULL CEPCLI drops out too, since comparing NULL is never true. The block ends the
        // query before the customers' transactions begin.
        QSqlQuery q = m_conexao.exec(u"SELECT CDCLI, CEPCLI FROM T_CLI WHERE TRIM(CEPCLI) <> '' AND "
                                     "TRIM(CEPCLI) <> '69000000' ORDER BY CDCLI"_s);
        while (q.next())
            clientes.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
    }
    ResultadoDaAtualizacaoDeEnderecos r;
    int feitos = 0;
    for (const Cliente &c : clientes) {
        // Tested only between customers: a stop requested during the last one leaves interrompida
        // false.
        if (parar) {
            r.interrompida = true;
            break;
        }
        // ValidarCEP returns an empty text for a valid code.
        if (!Validador::ValidarCEP(c.cep).isEmpty()) {
            ++r.ignorados;
        } else {
            try {
                Transaction t(m_conexao);
                const TEnderecoDoCep e = TEnderecos(m_conexao).RegistrarEnderecoDoCep(m_servico, c.cep);
                if (e.logradouro.trimmed().isEmpty()) {
                    ++r.ignorados;
                } else {
                    const QString rua = e.logradouro.trimmed();
                    m_conexao.command(u"UPDATE T_CLI SET ENDCLI = ?, ENDENT = ?, BAIENT = ?, CIDENT = ?, ESTENT = ?, "
                                      "UPDATEDAT = ?, CREATEDAT = DATACADCLI WHERE CDCLI = ?"_s,
                                      {rua, rua, e.bairro.trimmed(), e.cidade.trimmed(), e.uf.trimmed(),
                                       m_relogio.now().toString(u"yyyy-MM-dd HH:mm:ss"_s), c.cdcli});
                    ++r.atualizados;
                }
                // Reached for a blank street as well, so anything RegistrarEnderecoDoCep wrote is
                // kept.
                t.commit();
            } catch (const Error &e) {
                ++r.falhas;
                r.ultimaFalha = e.message();
            }
        }
        // Counts skipped and failed customers too: with three customers the callback gets (1,3),
        // (2,3), (3,3).
        ++feitos;
        if (progresso)
            progresso(feitos, int(clientes.size()));
    }
    return r;
}

} // namespace vx::shell
