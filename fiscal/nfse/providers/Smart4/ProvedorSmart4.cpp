#include "fiscal/nfse/providers/Smart4/ProvedorSmart4.h"
#include "fiscal/nfse/providers/AssessorPublico/TransporteDaExecucao.h"

#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/comum/EscritorDeUmaTabela.h"
#include "fiscal/nfse/providers/comum/LinhasDeCampos.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteSoapProprio.h"

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace vx::nfse {

namespace {

using Campo = QString &(*)(TNFSe &);

CampoDoLeiaute texto(const QString &elemento, int max, Campo campo, int ocorrencia = 1)
{
    return CampoDeTexto(elemento, 1, max, ocorrencia, campo);
}


CampoDoLeiaute fixo(const QString &elemento, int max, std::function<QString(const TNFSe &)> f)
{
    return ValorDe(
        elemento, TVIVoTipoCampo::tcStr, 1, max, 1, [f](const TNFSe &n, int) { return QVariant(f(n)); },
        [](TNFSe &, int, const QVariant &) {});
}

// A row the system shares with the rest of its family, as the family's
// table has it.
CampoDoLeiaute daFamilia(const QString &elemento)
{
    static const TabelaDeCampos familia = TVIVoNFSeProviderAssessorPublico::TabelaDoRps();
    for (const CampoDoLeiaute &c : familia)
        if (c.elemento == elemento)
            return c;
    throw EVIVoNFSeException(u"Campo %1 sem definição no leiaute."_s.arg(elemento));
}

// The request that names one RPS of a batch, for its query and its cancellation.
QString identificacaoDoRps(const QString &inscricao, const QString &lote, const QString &rps)
{
    return u"<NFSE><IDENTIFICACAO><INSCRICAO>"_s + EscaparValor(inscricao) + u"</INSCRICAO><LOTE>"_s +
           EscaparValor(lote.trimmed()) + u"</LOTE><RPS>"_s + EscaparValor(rps.trimmed()) + u"</RPS></IDENTIFICACAO></NFSE>"_s;
}

bool fora(const TNFSe &n) { return n.Servico.CodigoMunicipio != QString::number(n.Servico.MunicipioIncidencia); }

// The wire of the system: the message escaped once into ExecuteRequest with
// the operation number and the login; the saved copy masks the digest.
class TransporteSmart4 : public TransporteDaExecucao
{
public:
    TransporteSmart4(vx::dfe::TDFeSSL &ssl, QString usuario, QString senha, QString nameSpace)
        : TransporteDaExecucao(ssl, std::move(usuario), std::move(senha)), m_nameSpace(std::move(nameSpace))
    {
    }
    QString Enviar(const ChamadaNFSe &c) override
    {
        static const QHash<QString, QString> operacoes{{u"RecepcionarSincrono"_s, u"1"_s},
                                                       {u"CancelarNFSe"_s, u"2"_s},
                                                       {u"ConsultarLote"_s, u"3"_s},
                                                       {u"ConsultarNFSeRps"_s, u"3"_s}};
        ChamadaNFSe chamada = c;
        chamada.Mensagem = Execucao(u"nfse:ExecuteRequest"_s, operacoes.value(c.Operacao), c.Mensagem);
        TransporteSoapProprio soap(m_ssl, {u"xmlns:nfse=\""_s + EscaparValor(m_nameSpace) + u'"'}, {}, {m_digest, m_senha});
        m_retorno.clear();
        try {
            m_retorno = soap.Enviar(chamada);
        } catch (...) {
            m_envio = soap.Envio();
            throw;
        }
        m_envio = soap.Envio();
        if (m_retorno.trimmed().isEmpty())
            return {};
        // The document of the reply is markup inside Mensagem, or its text.
        return ExtrairConteudoBody(TFormaDoFio::Soap11, m_retorno);
    }

private:
    QString m_nameSpace;
};

class TNFSeW_Smart4 : public TNFSeWDeUmaTabela
{
public:
    using TNFSeWDeUmaTabela::TNFSeWDeUmaTabela;
    bool GerarXml() override
    {
        TNFSe copia = NFSe;
        copia.Servico.Discriminacao.replace(Opcoes().QuebraLinha, u"\r\n"_s);
        return GerarDaTabela(
            u"NOTA"_s, {}, TVIVoNFSeProviderSmart4::TabelaDoRps(), copia, [&](vx::dfe::TVIVoXmlNode &) {
                AlertarSeExcede(NFSe.Servico.ItemServico.Count(), TVIVoNFSeProviderAssessorPublico::MaximoDeItens, u"#54"_s,
                                u"SERVICO"_s);
            });
    }
};

} // namespace

TVIVoNFSeProviderSmart4::TVIVoNFSeProviderSmart4(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TVIVoNFSeProviderAssessorPublico(c, ssl, DefinicaoOuPadrao(d, DefinicaoPadrao())), m_ssl(ssl)
{
    // No client certificate and CR LF line breaks, as AssessorPublico.
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
    ConfigGeral().DetalharServico = true;
}

QString TVIVoNFSeProviderSmart4::DefinicaoPadrao()
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderSmart4"));
}

void TVIVoNFSeProviderSmart4::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderSmart4>(u"TVIVoNFSeProviderSmart4"_s);
}

TabelaDeCampos TVIVoNFSeProviderSmart4::TabelaDoRps()
{
    using N = TNFSe;
    using V = TValores;
    CampoDoLeiaute ufFora = texto(u"UFFORA"_s, 2, [](N &n) -> QString & { return n.Servico.UFPrestacao; });
    ufFora.quando = [](const N &n, int) { return fora(n); };
    CampoDoLeiaute municipioFora = ValorDe(
        u"MUNICIPIOFORA"_s, TVIVoTipoCampo::tcStr, 1, 7, 1, [](const N &n, int) { return QVariant(QString::number(n.Servico.MunicipioIncidencia)); },
        [](N &n, int, const QVariant &v) { n.Servico.MunicipioIncidencia = v.toString().toInt(); });
    municipioFora.quando = ufFora.quando;
    CampoDoLeiaute observacao = ValorDe(
        u"OBSERVACAO"_s, TVIVoTipoCampo::tcStr, 1, 1000, 0, [](const N &n, int) { return QVariant(n.Servico.Discriminacao); },
        [](N &n, int, const QVariant &v) { n.Servico.Discriminacao = v.toString(); });
    return {
        texto(u"RPS"_s, 15, [](N &n) -> QString & { return n.IdentificacaoRps.Numero; }),
        texto(u"LOTE"_s, 15, [](N &n) -> QString & { return n.NumeroLote; }),
        daFamilia(u"DATAEMISSAO"_s),
        daFamilia(u"HORAEMISSAO"_s),
        ValorDe(
            u"LOCAL"_s, TVIVoTipoCampo::tcStr, 1, 1, 1, [](const N &n, int) { return QVariant(fora(n) ? u"F"_s : u"D"_s); },
            [](N &, int, const QVariant &) {}),
        ufFora,
        municipioFora,
        daFamilia(u"SITUACAO"_s),
        daFamilia(u"RETIDO"_s),
        daFamilia(u"ATIVIDADE"_s),
        daFamilia(u"ALIQUOTAAPLICADA"_s),
        daFamilia(u"DEDUCAO"_s),
        daFamilia(u"IMPOSTO"_s),
        daFamilia(u"RETENCAO"_s),
        observacao,
        fixo(u"DEDMATERIAIS"_s, 1, [](const N &) { return u"S"_s; }),
        Grupo(u"TOMADOR"_s,
              {
                  fixo(u"NATUREZA"_s, 1, [](const N &n) { return n.Tomador.IdentificacaoTomador.CpfCnpj.trimmed().size() == 11 ? u"F"_s : u"J"_s; }),
                  daFamilia(u"CPFCNPJ"_s),
                  daFamilia(u"NOMERAZAO"_s),
                  texto(u"NOMEFANTASIA"_s, 60, [](N &n) -> QString & { return n.Tomador.NomeFantasia; }, 0),
                  daFamilia(u"MUNICIPIO"_s),
                  daFamilia(u"BAIRRO"_s),
                  daFamilia(u"CEP"_s),
                  daFamilia(u"PREFIXO"_s),
                  daFamilia(u"LOGRADOURO"_s),
                  daFamilia(u"COMPLEMENTO"_s),
                  daFamilia(u"NUMERO"_s),
                  fixo(u"DENTROPAIS"_s, 1, [](const N &) { return u"S"_s; }),
              }),
        Grupo(u"IMPOSTOS"_s,
              {
                  fixo(u"RESPONSAVELIMPOSTO"_s, 1, [](const N &) { return u"P"_s; }),
                  daFamilia(u"PIS"_s),
                  daFamilia(u"COFINS"_s),
                  daFamilia(u"INSS"_s),
                  daFamilia(u"IR"_s),
                  daFamilia(u"CSLL"_s),
                  linhas::DosValores(u"OUTRASRETENCOES"_s, TVIVoTipoCampo::tcDe2, 15, &V::valorOutrasRetencoes),
              }),
        Grupo(u"SERVICOS"_s,
              {linhas::ItensDoServico(
                  u"SERVICO"_s,
                  {linhas::DoItem(u"SERVDESCRICAO"_s, TVIVoTipoCampo::tcStr, 60, &TItemServicoCollectionItem::Descricao),
                   linhas::DoItem(u"SERVVALORUNIT"_s, TVIVoTipoCampo::tcDe2, 15, &TItemServicoCollectionItem::ValorUnitario),
                   linhas::DoItem(u"SERVQUANTIDADE"_s, TVIVoTipoCampo::tcDe2, 10, &TItemServicoCollectionItem::Quantidade)})}),
    };
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderSmart4::CriarTransporte()
{
    const auto &e = Configuracoes().Geral().Emitente;
    m_ssl.UseCertificateHTTP = false;
    // The "nfse" namespace is the city's own (its row), never a made-up one.
    return std::make_unique<TransporteSmart4>(m_ssl, e.WSUser, e.WSSenha(), NameSpaceDoServico(Configuracoes(), *this));
}

bool TVIVoNFSeProviderSmart4::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    return EscreverComEscritor<TNFSeW_Smart4>(*this, nfse, xml, alertas);
}

bool TVIVoNFSeProviderSmart4::LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                                           TImpressaoDaNota &impressao)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode &raiz = RaizDoDocumento(doc, xml);
    // The RPS this system's writer made: its own field table; the city's
    // notes read as the family reads them.
    if (raiz.LocalName() == u"NOTA"_s && raiz.Childrens().FindAnyNs(u"RPS"_s) && !raiz.Childrens().FindAnyNs(u"COD"_s)) {
        tipo = TtpXML::txmlRPS;
        xmlTratado = xml;
        LerCampos(raiz, TabelaDoRps(), nfse);
        return true;
    }
    return TVIVoNFSeProviderAssessorPublico::LerDocumento(xml, nfse, tipo, xmlTratado, impressao);
}

void TVIVoNFSeProviderSmart4::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    if (r.NumeroLote.trimmed().isEmpty())
        r.Erro(u"X111"_s, u"Número do Lote não informado."_s);
    else if (r.NumeroRps.trimmed().isEmpty())
        r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
    if (!r.Erros.isEmpty())
        return;
    r.ArquivoEnvio = identificacaoDoRps(Configuracoes().Geral().Emitente.InscMun, r.NumeroLote, r.NumeroRps);
}

void TVIVoNFSeProviderSmart4::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    // The reply is that of the batch query: its notes attached and saved.
    TNFSeConsultaLoteRpsResponse lote;
    lote.ArquivoRetorno = r.ArquivoRetorno;
    TratarRetornoConsultaLoteRps(lote);
    r.Erros += lote.Erros;
    r.Alertas += lote.Alertas;
    r.Sucesso = r.Erros.isEmpty();
}

void TVIVoNFSeProviderSmart4::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    const TInfCancelamento &c = r.InfCancelamento;
    if (c.NumeroRps == 0)
        r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
    else if (c.NumeroLote.trimmed().isEmpty())
        r.Erro(u"X111"_s, u"Número do Lote não informado."_s);
    if (!r.Erros.isEmpty())
        return;
    r.ArquivoEnvio = identificacaoDoRps(Configuracoes().Geral().Emitente.InscMun, c.NumeroLote, QString::number(c.NumeroRps));
}

} // namespace vx::nfse
