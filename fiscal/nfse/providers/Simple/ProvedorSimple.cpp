#include "fiscal/nfse/providers/Simple/ProvedorSimple.h"

#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/FusoHorario.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/LeitorNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/comum/CompletarNotaDevolvida.h"
#include "fiscal/nfse/providers/comum/ConferenciaDoPedido.h"
#include "fiscal/nfse/providers/comum/EscritorDeUmaTabela.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteSoapProprio.h"

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace vx::nfse {

namespace {

const QString kTem = u"http://tempuri.org/"_s;

using Campo = QString &(*)(TNFSe &);
using Item = TItemServicoCollectionItem;

CampoDoLeiaute texto(const QString &elemento, int max, int ocorrencia, Campo campo, bool digitos = false)
{
    return CampoDeTexto(elemento, 1, max, ocorrencia, campo, digitos);
}

CampoDoLeiaute fixo(const QString &elemento, TVIVoTipoCampo tipo, int min, int max, std::function<QVariant(const TNFSe &)> valor,
                    std::function<void(TNFSe &, const QVariant &)> gravar = {})
{
    return ValorDe(
        elemento, tipo, min, max, 1, [valor](const TNFSe &n, int) { return valor(n); },
        [gravar](TNFSe &n, int, const QVariant &v) {
            if (gravar)
                gravar(n, v);
        });
}

CampoDoLeiaute valor(const QString &elemento, Decimal TValores::*campo)
{
    return ValorDe(
        elemento, TVIVoTipoCampo::tcDe2, 1, 15, 1, [campo](const TNFSe &n, int) { return QVariant::fromValue(n.Servico.Valores.*campo); },
        [campo](TNFSe &n, int, const QVariant &v) { n.Servico.Valores.*campo = DecimalLido(v); });
}

CampoDoLeiaute valorDoItem(const QString &elemento, Decimal Item::*campo)
{
    CampoDoLeiaute c = ValorDe(
        elemento, TVIVoTipoCampo::tcDe2, 1, 15, 1,
        [campo](const TNFSe &n, int i) { return QVariant::fromValue(n.Servico.ItemServico.Items(i).*campo); },
        [campo](TNFSe &n, int i, const QVariant &v) { n.Servico.ItemServico.Items(i).*campo = DecimalLido(v); });
    c.descricao = u"Valor da Parcela"_s;
    return c;
}

QDateTime dataLida(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return QDateTime(QDate::fromString(v.toString().left(10), Qt::ISODate), QTime(0, 0));
}

class TNFSeW_Simple : public TNFSeWDeUmaTabela
{
public:
    using TNFSeWDeUmaTabela::TNFSeWDeUmaTabela;
    bool GerarXml() override
    {
        NFSe.InfID.ID = NFSe.IdentificacaoRps.Numero;
        return GerarDaTabela(
            u"Nota"_s, {}, TVIVoNFSeProviderSimple::TabelaDaNota(), NFSe, [&](vx::dfe::TVIVoXmlNode &) {
                AlertarSeExcede(NFSe.Servico.ItemServico.Count(), TVIVoNFSeProviderSimple::MaximoDeItens, u"#54"_s, u"Itens"_s);
            });
    }
};

} // namespace

const TabelaDeCodigos &TVIVoNFSeProviderSimple::TabelaTributacao()
{
    using T = TTipoTributacaoRPS;
    static const TabelaDeCodigos t{
        {{int(T::ttTribnoMun), u"N"_s}, {int(T::ttSimplesNacional), u"S"_s}, {int(T::ttTribnoMunIsento), u"I"_s},
         {int(T::ttRetidonoMun), u"R"_s}, {int(T::ttTribforaMun), u"P"_s}, {int(T::ttExpServicos), u"T"_s}},
        {{u"N"_s, int(T::ttTribnoMun)}, {u"S"_s, int(T::ttSimplesNacional)}, {u"I"_s, int(T::ttTribnoMunIsento)},
         {u"R"_s, int(T::ttRetidonoMun)}, {u"P"_s, int(T::ttTribforaMun)}, {u"T"_s, int(T::ttExpServicos)}}};
    return t;
}

TabelaDeCampos TVIVoNFSeProviderSimple::TabelaDaNota()
{
    using N = TNFSe;
    using V = TValores;
    auto item = [](N &n, int i) -> Item & { return n.Servico.ItemServico.Items(i); };
    TabelaDeCampos tomador{
        texto(u"sCPFTomador"_s, 14, 0, [](N &n) -> QString & { return n.Tomador.IdentificacaoTomador.CpfCnpj; }, true),
        texto(u"sNomeTomador"_s, 60, 0, [](N &n) -> QString & { return n.Tomador.RazaoSocial; }),
        texto(u"sCidadeTomador"_s, 70, 0, [](N &n) -> QString & { return n.Tomador.Endereco.xMunicipio; }),
        texto(u"sEnderecoTomador"_s, 80, 0, [](N &n) -> QString & { return n.Tomador.Endereco.Endereco; }),
        texto(u"sEmailTomador"_s, 50, 0, [](N &n) -> QString & { return n.Tomador.Contato.Email; }),
        texto(u"sUfTomador"_s, 2, 0, [](N &n) -> QString & { return n.Tomador.Endereco.UF; }),
    };
    CampoDoLeiaute exterior = ValorDe(
        u"sTipoTomador"_s, TVIVoTipoCampo::tcStr, 1, 1, 0, [](const N &, int) { return QVariant(u"E"_s); },
        [](N &n, int, const QVariant &v) { n.Tomador.TomadorExterior = v.toString() == u"E"_s ? TnfseSimNao::snSim : TnfseSimNao::snNao; });
    exterior.quando = [](const N &n, int) { return n.Tomador.TomadorExterior == TnfseSimNao::snSim; };
    tomador.push_back(exterior);
    TabelaDeCampos itens{
        ValorDe(
            u"iSequencia"_s, TVIVoTipoCampo::tcInt, 1, 2, 1, [](const N &, int i) { return QVariant(i + 1); },
            [](N &, int, const QVariant &) {}),
        ValorDe(
            u"iServico"_s, TVIVoTipoCampo::tcStr, 1, 6, 1,
            [item](const N &n, int i) { return QVariant(vx::TextFold::digitsOnly(item(const_cast<N &>(n), i).ItemListaServico)); },
            [item](N &n, int i, const QVariant &v) { item(n, i).ItemListaServico = TNFSeRClass::NormatizarItemListaServico(v.toString()); }),
        ValorDe(
            u"sCNAE"_s, TVIVoTipoCampo::tcStr, 1, 9, 1, [item](const N &n, int i) { return QVariant(item(const_cast<N &>(n), i).CodigoCnae); },
            [item](N &n, int i, const QVariant &v) { item(n, i).CodigoCnae = v.toString(); }),
        valorDoItem(u"nValorServico"_s, &Item::ValorUnitario),
        ValorDe(
            u"sDescricao"_s, TVIVoTipoCampo::tcStr, 1, 140, 1,
            [item](const N &n, int i) { return QVariant(item(const_cast<N &>(n), i).Descricao); },
            [item](N &n, int i, const QVariant &v) { item(n, i).Descricao = v.toString().replace(u';', u"\r\n"_s); }),
        valorDoItem(u"nAliquota"_s, &Item::Aliquota),
        valorDoItem(u"nValorIss"_s, &Item::ValorISS),
        valorDoItem(u"nValorTotal"_s, &Item::ValorTotal),
    };
    TabelaDeCampos t{
        fixo(u"sRetorno"_s, TVIVoTipoCampo::tcStr, 1, 2000, [](const N &) { return QVariant(QString()); }),
        texto(u"sContribuinte"_s, 14, 1, [](N &n) -> QString & { return n.Prestador.IdentificacaoPrestador.CpfCnpj; }, true),
        fixo(
            u"iRecibo"_s, TVIVoTipoCampo::tcInt, 1, 8,
            [](const N &n) {
                bool ok = false;
                const qlonglong v = n.IdentificacaoRps.Numero.trimmed().toLongLong(&ok);
                return QVariant(ok ? v : 0);
            },
            [](N &n, const QVariant &v) { n.IdentificacaoRps.Numero = v.toString(); }),
        fixo(u"dDataRecibo"_s, TVIVoTipoCampo::tcDat, 1, 10, [](const N &n) { return QVariant(n.DataEmissao); },
             [](N &n, const QVariant &v) { n.dhRecebimento = dataLida(v); }),
        fixo(u"iNota"_s, TVIVoTipoCampo::tcInt, 1, 8, [](const N &n) { return QVariant(n.Numero.toLongLong()); },
             [](N &n, const QVariant &v) { n.Numero = v.toString() == u"0"_s ? QString() : v.toString(); }),
        texto(u"sSerie"_s, 2, 1, [](N &n) -> QString & { return n.IdentificacaoRps.Serie; }),
        fixo(u"dDataEmissao"_s, TVIVoTipoCampo::tcDat, 1, 10, [](const N &n) { return QVariant(n.DataEmissao); },
             [](N &n, const QVariant &v) { n.DataEmissao = n.Competencia = dataLida(v); }),
        texto(u"sCodigoVerificador"_s, 2000, 1, [](N &n) -> QString & { return n.CodigoVerificacao; }),
        fixo(u"sSituacao"_s, TVIVoTipoCampo::tcStr, 1, 1,
             [](const N &n) { return QVariant(n.StatusRps == TStatusRPS::srCancelado ? u"C"_s : u"N"_s); },
             // "C" is what the writer sends for a cancelled RPS: a cancelled note.
             [](N &n, const QVariant &v) {
                 const bool cancelada = v.toString() == u"C"_s;
                 n.SituacaoNfse = cancelada ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal;
                 n.StatusRps = cancelada ? TStatusRPS::srCancelado : TStatusRPS::srNormal;
             }),
        fixo(u"sSt"_s, TVIVoTipoCampo::tcStr, 1, 1, [](const N &) { return QVariant(u"N"_s); }),
        Codigo(u"sTributacao"_s, 1, 1, 1, TabelaTributacao(), [](const N &n) { return int(n.TipoTributacaoRPS); },
               [](N &n, int v) { n.TipoTributacaoRPS = TTipoTributacaoRPS(v); }),
        valor(u"nValorTotal"_s, &V::ValorServicos),
        valor(u"nValorIss"_s, &V::ValorIss),
        valor(u"nValorBaseCalculo"_s, &V::BaseCalculo),
        Grupo(u"tTomador"_s, tomador),
        fixo(u"iLinhas"_s, TVIVoTipoCampo::tcStr, 2, 2,
             [](const N &n) { return QVariant(u"%1"_s.arg(n.Servico.ItemServico.Count(), 2, 10, QChar(u'0'))); }),
        valor(u"nIrAliquota"_s, &V::AliquotaIr),
        valor(u"nIrValor"_s, &V::ValorIr),
        valor(u"nPisPasep"_s, &V::ValorPis),
        valor(u"nCofins"_s, &V::ValorCofins),
        valor(u"nInss"_s, &V::ValorInss),
        valor(u"nCsll"_s, &V::ValorCsll),
        Grupo(u"tItens"_s, {Lista(u"Itens"_s, [](const N &n) { return n.Servico.ItemServico.Count(); },
                                  [](N &n) {
                                      n.Servico.ItemServico.New();
                                      return n.Servico.ItemServico.Count() - 1;
                                  },
                                  itens)}),
    };
    for (int i = 0; i < 10; ++i) {
        CampoDoLeiaute o = ValorDe(
            u"sObservacao%1"_s.arg(i + 1), TVIVoTipoCampo::tcStr, 1, 100, 1,
            [i](const N &n, int) { return QVariant(n.OutrasInformacoes.mid(i * 100, 100)); },
            [i](N &n, int, const QVariant &v) {
                if (i == 0)
                    n.OutrasInformacoes.clear();
                n.OutrasInformacoes += v.toString();
            });
        if (i > 0)
            o.quando = [i](const N &n, int) { return n.OutrasInformacoes.size() > i * 100; };
        t.push_back(o);
    }
    return t;
}

TVIVoNFSeProviderSimple::TVIVoNFSeProviderSimple(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorProprioDoRpsComoEscrito(c, ssl, d, DefinicaoPadrao())
{
    ConfigGeral().UseCertificateHTTP = false;
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
    ConfigGeral().DetalharServico = true;
    ConfigGeral().Identificador.clear();
}

QString TVIVoNFSeProviderSimple::DefinicaoPadrao()
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderSimple"));
}

void TVIVoNFSeProviderSimple::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderSimple>(u"TVIVoNFSeProviderSimple"_s);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderSimple::CriarTransporte()
{
    const auto &e = Configuracoes().Geral().Emitente;
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    return std::make_unique<TransporteSoapProprio>(m_ssl, QStringList{}, QString(), QStringList{e.WSSenha()});
}

bool TVIVoNFSeProviderSimple::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    return EscreverComEscritor<TNFSeW_Simple>(*this, nfse, xml, alertas);
}

bool TVIVoNFSeProviderSimple::LerDocumento(const QString &xml, TNFSe &n, TtpXML &tipo, QString &xmlTratado,
                                           TImpressaoDaNota &)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode &raiz = RaizDoDocumento(doc, xml);
    xmlTratado = xml;
    // Every document of the system is a Nota; one the city numbered is a note.
    const TVIVoXmlNode *numero = raiz.Childrens().FindAnyNs(u"iNota"_s);
    tipo = numero && numero->Content().trimmed() != u"0"_s ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
    n.Servico.ItemServico.Clear();
    LerCampos(raiz, TabelaDaNota(), n);
    n.OutrasInformacoes.replace(u';', u"\r\n"_s);
    TValores &v = n.Servico.Valores;
    v.ValorLiquidoNfse = v.ValorServicos;
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
        Item &it = n.Servico.ItemServico.Items(i);
        // A zero unit value gives no quantity to divide by: one unit.
        it.Quantidade = it.ValorUnitario == Decimal() ? *Decimal::parse(u"1") : it.ValorTotal / it.ValorUnitario;
        // The note's activity is its items' (the last one's, as the city lists them).
        if (!it.CodigoCnae.isEmpty())
            n.Servico.CodigoCnae = it.CodigoCnae;
    }
    if (tipo == TtpXML::txmlNFSe)
        CompletarNotaDevolvida(*this, n, {.descricaoDoServico = false, .itensDaDiscriminacao = false, .descricaoDosItens = true});
    return true;
}

QString TVIVoNFSeProviderSimple::cnpj() { return vx::TextFold::digitsOnly(Configuracoes().Geral().Emitente.CNPJ); }

QString TVIVoNFSeProviderSimple::operacao(const QString &nome, const QString &mensagem, bool loginAntes)
{
    const auto &e = Configuracoes().Geral().Emitente;
    const QString login = u"<tem:iCMC>"_s + EscaparValor(e.InscMun) + u"</tem:iCMC><tem:sLogin>"_s + EscaparValor(e.WSUser) +
                          u"</tem:sLogin><tem:sSenha>"_s + EscaparValor(e.WSSenha()) + u"</tem:sSenha>"_s;
    return u"<tem:"_s + nome + u" xmlns:tem=\""_s + kTem + u"\">"_s + (loginAntes ? login + mensagem : mensagem + login) +
           u"</tem:"_s + nome + u'>';
}

void TVIVoNFSeProviderSimple::PrepararEmitir(TNFSeEmiteResponse &r)
{
    // Ten lines of 100 characters are all the system keeps: a longer text is
    // refused here, before anything is sent, rather than cut.
    TNotasFiscais &notas = NotasOuFalha();
    if (!ItensQueOLeiauteLeva(r, notas, MaximoDeItens) || !TextosQueOLeiauteLeva(r, notas, TabelaDaNota()))
        return;
    for (int i = 0; i < notas.Count(); ++i) {
        const int tamanho = int(notas.Items(i).NFSe().OutrasInformacoes.size());
        if (tamanho > kMaxObservacao) {
            r.Erro(u"X145"_s, u"As outras informações do RPS %1 têm %2 caracteres; o sistema da prefeitura aceita no máximo %3 "
                              u"(dez linhas de 100)."_s.arg(notas.Items(i).NFSe().IdentificacaoRps.Numero)
                                  .arg(tamanho)
                                  .arg(kMaxObservacao));
            return;
        }
    }
    TVIVoNFSeProviderProprio::PrepararEmitir(r);
}

void TVIVoNFSeProviderSimple::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &p)
{
    r.ArquivoEnvio = operacao(u"LeRPSeGravaNota"_s, u"<tNota>"_s + p.Xml + u"</tNota>"_s, false);
}

void TVIVoNFSeProviderSimple::LerMensagens(const TVIVoXmlNode &raiz, TNFSeWebserviceResponse &r)
{
    std::vector<TVIVoXmlNode *> itens = raiz.Childrens().FindAllAnyNs(u"Nota"_s);
    if (itens.empty())
        itens = raiz.Childrens().FindAllAnyNs(u"CancelamentoNota"_s);
    for (const TVIVoXmlNode *i : itens) {
        QString t = TextoDoFilho(*i, u"sRetorno"_s);
        if (t.isEmpty())
            t = TextoDoFilho(*i, u"sRetornoCanc"_s);
        if (t != u"Atualizado OK"_s && t != u"Nota Cancelada"_s)
            r.Erro({}, t.isEmpty() ? u"O sistema da prefeitura não confirmou a operação."_s : t);
    }
}

const TVIVoXmlNode *TVIVoNFSeProviderSimple::lerResposta(vx::dfe::TVIVoXmlDocument &doc, TNFSeWebserviceResponse &r)
{
    // The operation's result element, or the reply itself.
    const TVIVoXmlNode *raiz = nullptr;
    LerRespostaXml(doc, r, [&](const TVIVoXmlNode &resposta) {
        raiz = &resposta;
        for (const auto &c : resposta.Childrens())
            if (c->LocalName().endsWith(u"Result"_s))
                raiz = c.get();
        LerMensagens(*raiz, r);
    });
    return raiz;
}

void TVIVoNFSeProviderSimple::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = lerResposta(doc, r);
    if (raiz && r.Erros.isEmpty() && raiz->Childrens().FindAllAnyNs(u"Nota"_s).empty())
        r.Erro(u"X999"_s, u"Erro de Conexão: a resposta não confirmou a gravação da nota."_s);
    r.Sucesso = r.Erros.isEmpty();
}

void TVIVoNFSeProviderSimple::lerNotas(TNFSeWebserviceResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    if (const TVIVoXmlNode *raiz = lerResposta(doc, r)) {
        try {
            const auto notas = raiz->Childrens().FindAllAnyNs(u"Nota"_s);
            if (notas.empty())
                r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            for (const TVIVoXmlNode *n : notas) {
                r.NumeroNota = TextoDoFilho(*n, u"iNota"_s);
                TNotaFiscal &nota = CarregarXmlNfse(NotasOuFalha().FindByNFSe(r.NumeroNota), n->OuterXml());
                SalvarXmlNfse(nota);
            }
        } catch (const std::exception &e) {
            r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
        }
    }
    r.Sucesso = r.Erros.isEmpty();
}

void TVIVoNFSeProviderSimple::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    // The system finds an RPS by its number and receipt date: the issue
    // date of the component's note with that RPS.
    if (r.NumeroRps.trimmed().isEmpty()) {
        r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
        return;
    }
    TNotaFiscal *nota = NotasOuFalha().FindByRps(r.NumeroRps.trimmed());
    const QDateTime data = nota ? nota->NFSe().DataEmissao : QDateTime();
    if (!data.isValid()) {
        r.Erro(u"X136"_s, u"Data de Recibo não informada."_s);
        return;
    }
    r.ArquivoEnvio = operacao(u"ConsultaNotaporRPS"_s,
                              u"<iRPS>"_s + EscaparValor(r.NumeroRps.trimmed()) + u"</iRPS><sCPFCNPJ>"_s + cnpj() +
                                  u"</sCPFCNPJ><dDataRecibo>"_s + data.toString(u"yyyy-MM-dd"_s) + u"</dDataRecibo>"_s,
                              true);
}

void TVIVoNFSeProviderSimple::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) { lerNotas(r); }

void TVIVoNFSeProviderSimple::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r)
{
    if (r.InfConsultaNFSe.tpConsulta == TtpConsulta::tcPorFaixa || r.InfConsultaNFSe.tpConsulta == TtpConsulta::tcPorPeriodo) {
        PrepararConsultaNFSeporFaixa(r);
        return;
    }
    if (r.InfConsultaNFSe.NumeroIniNFSe.trimmed().isEmpty()) {
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
        return;
    }
    r.Metodo = TMetodo::tmConsultarNFSe;
    r.ArquivoEnvio = operacao(u"ConsultaNota"_s,
                              u"<iNota>"_s + EscaparValor(r.InfConsultaNFSe.NumeroIniNFSe.trimmed()) + u"</iNota><sCPFCNPJ>"_s +
                                  cnpj() + u"</sCPFCNPJ>"_s,
                              true);
}

void TVIVoNFSeProviderSimple::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) { lerNotas(r); }

void TVIVoNFSeProviderSimple::PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r)
{
    const TInfConsultaNFSe &i = r.InfConsultaNFSe;
    if (!i.DataInicial.isValid()) {
        r.Erro(u"X115"_s, u"Data Inicial não informada."_s);
        return;
    }
    if (!i.DataFinal.isValid()) {
        r.Erro(u"X116"_s, u"Data Final não informada."_s);
        return;
    }
    r.Metodo = TMetodo::tmConsultarNFSePorFaixa;
    r.ArquivoEnvio = operacao(u"ListarNotas"_s,
                              u"<dDataInicial>"_s + i.DataInicial.toString(u"yyyy-MM-dd"_s) + u"</dDataInicial><dDataFinal>"_s +
                                  i.DataFinal.toString(u"yyyy-MM-dd"_s) + u"</dDataFinal><sCPFCNPJ>"_s + cnpj() + u"</sCPFCNPJ>"_s,
                              true);
}

void TVIVoNFSeProviderSimple::TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) { lerNotas(r); }

void TVIVoNFSeProviderSimple::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    ConferirCancelamentoComSerie(r);
    if (!r.Erros.isEmpty())
        return;
    const TInfCancelamento &c = r.InfCancelamento;
    // The day of the cancellation is the shop's, not this machine's zone's.
    const QDate hoje = vx::dfe::FusoHorario::NaUF(Configuracoes().Geral().xUF(), QDateTime::currentDateTime()).date();
    r.ArquivoEnvio = operacao(
        u"CancelarNota"_s,
        u"<tCancelamentoNota><CancelamentoNota><sRetornoCanc></sRetornoCanc><sContribuinteCanc>"_s + cnpj() +
            u"</sContribuinteCanc><iNotaCanc>"_s + EscaparValor(c.NumeroNFSe.trimmed()) + u"</iNotaCanc><sSerieCanc>"_s +
            EscaparValor(c.SerieNFSe.trimmed()) + u"</sSerieCanc><dDataCancelamento>"_s +
            hoje.toString(u"yyyy-MM-dd"_s) + u"</dDataCancelamento><sMotivoCanc>"_s +
            EscaparValor(c.MotCancelamento) + u"</sMotivoCanc></CancelamentoNota></tCancelamentoNota>"_s,
        false);
}

void TVIVoNFSeProviderSimple::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = lerResposta(doc, r);
    if (raiz && r.Erros.isEmpty() && raiz->Childrens().FindAllAnyNs(u"CancelamentoNota"_s).empty() &&
        raiz->Childrens().FindAllAnyNs(u"Nota"_s).empty())
        r.Erro(u"X209"_s, u"Retorno do Cancelamento não encontrado."_s);
    r.Sucesso = r.Erros.isEmpty();
}

} // namespace vx::nfse
