/*
 * Sends batches of documents and voids ranges of numbers by driving the service clients. Envia
 * resets the state of the last run, sends through Enviar, polls Retorno with the receipt when the
 * answer is deferred, and keeps the outcome in m_ultimo for UltimoEnvio(). A refusal is recorded
 * before GerarException is called, so the catch blocks can tell a verdict already stored from a
 * failure they still have to classify.
 */
#include "fiscal/nfe/component/WebServices.h"

#include "core/util/TextFold.h"

#include "fiscal/nfe/codes/NFeErrors.h"
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/nfe/component/VIVoNFe.h"

namespace vx::nfe {

using namespace Qt::StringLiterals;
using Situacao = TResultadoEnvio::Situacao;

TWebServices::TWebServices(TVIVoNFe &componente)
    : StatusServico(componente), Enviar(componente, componente.NotasFiscais()),
      Retorno(componente, componente.NotasFiscais()), Consulta(componente, componente.NotasFiscais()),
      Inutilizacao(componente), EnvEvento(componente, componente.EventoNFe()), DistribuicaoDFe(componente),
      m_componente(componente)
{
}

bool TWebServices::Envia(qint64 aLote, bool aSincrono, bool aZipado)
{
    return Envia(QString::number(aLote), aSincrono, aZipado);
}

bool TWebServices::Envia(const QString &aLote, bool aSincrono, bool aZipado)
{
    m_ultimo = {};
    Enviar.Clear();
    // Cleared even when no polling follows: the final result prefers the cStat of Retorno whenever
    // it is not zero, so a code left from an earlier batch would be reported for this one.
    Retorno.Clear();
    Enviar.setLote(aLote);
    Enviar.Sincrono = aSincrono;
    Enviar.Zipado = aZipado;
    // Whether the authority may hold the batch, once it got that far.
    bool recebido = false;
    auto falhou = [&](Situacao s, int cStat, const QString &motivo) {
        m_ultimo = {s, cStat, motivo, Enviar.Recibo()};
    };
    try {
        const bool enviado = Enviar.Executar();
        // Set once Executar() has returned, even with false: a later exception that finds no
        // outcome recorded, such as one raised while polling, is then classified as
        // PossivelmenteRecebido.
        recebido = true;
        const bool paraConsultar = Enviar.cStat() == 103 && !Enviar.Recibo().isEmpty();
        if (!enviado && !paraConsultar) {
            falhou(Situacao::Rejeitado, Enviar.cStat(), Enviar.xMotivo());
            m_componente.GerarException(Enviar.Msg());
            return false;
        }
        // A synchronous request the authority took for later is polled with
        // its receipt, so the document gets its protocol and never a second key.
        if (paraConsultar || !Enviar.Sincrono) {
            Retorno.Clear();
            Retorno.setRecibo(Enviar.Recibo());
            if (!Retorno.Executar()) {
                // 105 and 0 are not taken as a verdict, so the batch stays possibly received; with
                // another code the polling failure counts as a refusal.
                const bool veredito = Retorno.cStat() != 105 && Retorno.cStat() != 0;
                falhou(veredito ? Situacao::Rejeitado : Situacao::PossivelmenteRecebido, Retorno.cStat(),
                       Retorno.xMotivo());
                m_componente.GerarException(Retorno.Msg());
                return false;
            }
        }
    } catch (const vx::dfe::EVIVoDFeExceptionTransmissao &e) {
        if (m_ultimo.situacao == Situacao::Nenhum) {
            falhou(recebido || e.RequisicaoEnviada() ? Situacao::PossivelmenteRecebido : Situacao::NaoAlcancado, 0,
                   e.message());
            // Must follow falhou(), which assigns the whole structure and would put the flag back
            // to false.
            m_ultimo.certificadoDoServidorRecusado = e.CertificadoDoServidorRecusado();
        }
        throw;
    } catch (const EVIVoException &e) {
        if (m_ultimo.situacao == Situacao::Nenhum) {
            // A reply that could not be trusted (digest, key, unreadable)
            // leaves the batch possibly received; a refusal before sending
            // (limits, environment, signing) never reached the authority.
            const bool saiu = recebido || !Enviar.RetornoWS().isEmpty();
            falhou(saiu ? Situacao::PossivelmenteRecebido : Situacao::NaoAlcancado, 0, e.message());
        }
        throw;
    }
    // One unconfirmed document makes the outcome Rejeitado, yet the function still returns true,
    // so the return value alone does not mean that the batch was authorised.
    bool todas = true;
    for (int i = 0; i < m_componente.NotasFiscais().Count(); ++i)
        todas = todas && m_componente.NotasFiscais()[i].Confirmada();
    const int cStat = Retorno.cStat() ? Retorno.cStat() : Enviar.cStat();
    const QString motivo = Retorno.cStat() ? Retorno.xMotivo() : Enviar.xMotivo();
    m_ultimo = {todas ? Situacao::Autorizado : Situacao::Rejeitado, cStat, motivo, Enviar.Recibo()};
    return true;
}

void TWebServices::Inutiliza(const QString &cnpj, const QString &aJustificativa, int ano, int modelo, int serie,
                             int numeroInicial, int numeroFinal)
{
    const QString digitos = vx::TextFold::digitsOnly(cnpj);
    // The length picks the check: 14 digits go to ValidarCNPJ and 11 to ValidarCPF, where an empty
    // string also ends up.
    const bool valido = digitos.size() > 11 ? ValidarCNPJ(digitos) : ValidarCPF(digitos);
    if (!valido)
        throw EVIVoNFeException(u"CNPJ: "_s + digitos + u", inválido."_s);
    Inutilizacao.CNPJ = digitos;
    Inutilizacao.Modelo = modelo;
    Inutilizacao.Serie = serie;
    Inutilizacao.Ano = ano;
    Inutilizacao.NumeroInicial = numeroInicial;
    Inutilizacao.NumeroFinal = numeroFinal;
    Inutilizacao.setJustificativa(aJustificativa);
    if (!Inutilizacao.Executar())
        m_componente.GerarException(Inutilizacao.Msg());
}

} // namespace vx::nfe
