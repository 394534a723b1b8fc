#include "fiscal/nfse/providers/NFSeBrasil/ProvedorNFSeBrasil.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ChecagensDoPedido.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/core/NosXml.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

#include <QRegularExpression>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

namespace {

const TVIVoXmlNode *filho(const TVIVoXmlNode *pai, const QString &nome)
{
    return pai ? pai->Childrens().FindAnyNs(nome) : nullptr;
}

QList<const TVIVoXmlNode *> filhos(const TVIVoXmlNode *pai, const QString &nome)
{
    QList<const TVIVoXmlNode *> l;
    for (int i = 0; pai && i < pai->Childrens().Count(); ++i)
        if (pai->Childrens().Items(i)->LocalName() == nome)
            l.append(pai->Childrens().Items(i));
    return l;
}

bool temDigito(const QString &t)
{
    for (const QChar c : t)
        if (c.isDigit())
            return true;
    return false;
}

// The text of a leaf element replaced.
void trocarTexto(TVIVoXmlNode *n, const QString &t)
{
    while (n->Childrens().Count())
        n->Childrens().Remove(n->Childrens().Items(0));
    n->setText(t);
}

const QStringList kValores = {u"ValorServicos"_s, u"ValorDeducoes"_s, u"ValorPIS"_s, u"ValorCOFINS"_s,
                              u"ValorINSS"_s, u"ValorIR"_s, u"ValorCSLL"_s, u"ValorISS"_s, u"OutrasRetencoes"_s,
                              u"BaseCalculo"_s, u"AliquotaServicos"_s, u"ValorLiquidoNFSe"_s, u"ValorISSRetido"_s,
                              u"ValorDescontoCondicionado"_s, u"ValorDescontoIncondicionado"_s, u"ValorPis"_s,
                              u"ValorCofins"_s, u"ValorInss"_s, u"ValorIr"_s, u"ValorCsll"_s, u"ValorIss"_s,
                              u"ValorIssRetido"_s, u"Aliquota"_s, u"ValorLiquidoNfse"_s, u"DescontoCondicionado"_s,
                              u"DescontoIncondicionado"_s, u"ValorCredito"_s};

// The system's names of the values, as the layout writes them.
const QHash<QString, QString> &nomesDoLeiaute()
{
    static const QHash<QString, QString> n = {
        {u"ValorPIS"_s, u"ValorPis"_s},         {u"ValorCOFINS"_s, u"ValorCofins"_s},
        {u"ValorINSS"_s, u"ValorInss"_s},       {u"ValorIR"_s, u"ValorIr"_s},
        {u"ValorCSLL"_s, u"ValorCsll"_s},       {u"ValorISS"_s, u"ValorIss"_s},
        {u"ValorISSRetido"_s, u"ValorIssRetido"_s}, {u"AliquotaServicos"_s, u"Aliquota"_s},
        {u"ValorLiquidoNFSe"_s, u"ValorLiquidoNfse"_s},
        {u"ValorDescontoCondicionado"_s, u"DescontoCondicionado"_s},
        {u"ValorDescontoIncondicionado"_s, u"DescontoIncondicionado"_s}};
    return n;
}

void normalizar(TVIVoXmlNode *n)
{
    for (TVIVoXmlNode *f : n->Elements())
        normalizar(f);
    if (n->NodeType() != vx::dfe::TVIVoXmlNodeType::ntElement || TemElementos(n))
        return;
    const QString nome = n->LocalName();
    const QString t = n->Content().trimmed();
    if (nome == u"ValorLiquidoNFSe"_s) {
        // The net value to four places; one that rounds to zero is no value
        // of the note, which keeps the one it has.
        const std::optional<Decimal> v = Decimal::parse(TNFSeR_NFSeBrasil::ValorNoPadrao(t));
        const Decimal arredondado = v ? v->rounded(4) : Decimal();
        if (arredondado.isZero()) {
            n->Parent()->Childrens().Remove(n);
            return;
        }
        trocarTexto(n, arredondado.toString(4));
        n->setName(nomesDoLeiaute().value(nome));
    } else if (kValores.contains(nome)) {
        trocarTexto(n, TNFSeR_NFSeBrasil::ValorNoPadrao(t));
        if (nomesDoLeiaute().contains(nome))
            n->setName(nomesDoLeiaute().value(nome));
    } else if (nome == u"DataEmissao"_s || nome == u"DataEmissaoRps"_s) {
        trocarTexto(n, TNFSeR_NFSeBrasil::DataNoPadrao(t));
    } else if (nome == u"Competencia"_s) {
        // Year and month in front: the first day of that month.
        static const QRegularExpression anoMes(u"^(\\d{4})-?(\\d{2})"_s);
        const QRegularExpressionMatch m = anoMes.match(t);
        if (m.hasMatch())
            trocarTexto(n, m.captured(1) + u'-' + m.captured(2) + u"-01"_s);
        else
            trocarTexto(n, TNFSeR_NFSeBrasil::DataNoPadrao(t));
    } else if (nome == u"NumeroRps"_s) {
        n->setName(u"IdentificacaoRps"_s);
        trocarTexto(n, QString());
        n->ImportXml(u"<Numero>"_s + t.toHtmlEscaped() + u"</Numero><Serie>1</Serie><Tipo>1</Tipo>"_s);
    } else if (nome == u"CNPJ"_s) {
        n->setName(u"Cnpj"_s);
    } else if (nome == u"CpfCnpj"_s && !t.isEmpty()) {
        const QString d = vx::TextFold::digitsOnly(t);
        trocarTexto(n, QString());
        n->ImportXml((d.size() == 11 ? u"<Cpf>"_s + d + u"</Cpf>"_s : u"<Cnpj>"_s + d + u"</Cnpj>"_s));
    }
}

} // namespace

// ---------------------------------------------------------------- reader

QString TNFSeR_NFSeBrasil::ValorNoPadrao(const QString &valor)
{
    QString t = valor;
    t.remove(u"R$"_s);
    t.remove(u' ');
    if (t.isEmpty())
        return t;
    if (t.contains(u',')) {
        t.remove(u'.');
        t.replace(u',', u'.');
    }
    return t;
}

QString TNFSeR_NFSeBrasil::DataNoPadrao(const QString &data)
{
    static const QRegularExpression dma(u"^(\\d{2})/(\\d{2})/(\\d{4})(?:[ T](\\d{2}:\\d{2}(?::\\d{2})?))?$"_s);
    const QRegularExpressionMatch m = dma.match(data.trimmed());
    if (!m.hasMatch())
        return data;
    QString d = m.captured(3) + u'-' + m.captured(2) + u'-' + m.captured(1);
    if (!m.captured(4).isEmpty())
        d += u'T' + (m.captured(4).size() == 5 ? m.captured(4) + u":00"_s : m.captured(4));
    return d;
}

QString TNFSeR_NFSeBrasil::NoPadraoDoLeiaute(const QString &xml)
{
    vx::dfe::TVIVoXmlDocument doc;
    doc.LoadFromXml(xml, vx::dfe::XmlParseLimits::documentoFiscal());
    if (TVIVoXmlNode *raiz = doc.Root())
        normalizar(raiz);
    return doc.Root() ? doc.Root()->OuterXml() : xml;
}

bool TNFSeR_NFSeBrasil::LerXml()
{
    const QString original = Arquivo;
    Arquivo = NoPadraoDoLeiaute(NormatizarXml(Arquivo));
    const bool lido = TNFSeR_ABRASFv1::LerXml();
    Arquivo = original;
    return lido;
}

// ---------------------------------------------------------------- writer

TNFSeW_NFSeBrasil::TNFSeW_NFSeBrasil(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv1(provedor, nfse)
{
    TNFSeW_NFSeBrasil::Configuracao();
}

void TNFSeW_NFSeBrasil::Configuracao()
{
    TNFSeW_ABRASFv1::Configuracao();
    FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe2;
    // The description goes as the shop wrote it.
    FormatoDiscriminacao = TFormatoDiscriminacao::fdNenhum;
    NrOcorrInscEstTomador = 0;
    for (int *n : {&NrOcorrComplTomador, &NrOcorrFoneTomador, &NrOcorrEmailTomador, &NrOcorrAliquota,
                   &NrOcorrValorDeducoes, &NrOcorrValorPis, &NrOcorrValorCofins, &NrOcorrValorInss, &NrOcorrValorIr,
                   &NrOcorrValorCsll, &NrOcorrValorIss, &NrOcorrOutrasRet, &NrOcorrDescIncond, &NrOcorrDescCond})
        *n = 1;
    for (int *n : {&NrOcorrBaseCalc, &NrOcorrValLiq, &NrOcorrOptanteSN, &NrOcorrIncentCult,
                   &NrOcorrValorISSRetido_1, &NrOcorrValorISSRetido_2, &NrOcorrCodigoPaisTomador})
        *n = -1;
    NrOcorrCodigoCnae = 1;
    NrOcorrCodTribMun = 0;
}

void TNFSeW_NFSeBrasil::DefinirIDRps()
{
    NFSe.InfID.ID = NFSe.IdentificacaoRps.Numero;
}

bool TNFSeW_NFSeBrasil::GerarXml()
{
    TNFSeW_ABRASFv1::GerarXml();
    if (TVIVoXmlNode *raiz = Document().Root())
        if (TVIVoXmlNode *inf = raiz->Childrens().FindAnyNs(u"InfRps"_s)) {
            ajustarServico(*inf);
            ajustarTomador(*inf);
        }
    return true;
}

void TNFSeW_NFSeBrasil::ajustarServico(TVIVoXmlNode &inf)
{
    TVIVoXmlNode *servico = inf.Childrens().FindAnyNs(u"Servico"_s);
    if (!servico)
        return;
    // Line breaks as the system takes them, as in "Discriminacao".
    const QString quebraOpcoes = Opcoes().QuebraLinha, quebra = Provider().ConfigGeral().QuebradeLinha;
    auto comQuebra = [&](QString t) {
        if (!quebraOpcoes.isEmpty())
            t.replace(quebraOpcoes, quebra);
        return t;
    };
    // The municipal tax code comes before the CNAE.
    if (TVIVoXmlNode *cnae = servico->Childrens().FindAnyNs(u"CodigoCnae"_s)) {
        if (TVIVoXmlNode *trib = servico->Childrens().FindAnyNs(u"CodigoTributacaoMunicipio"_s))
            servico->Childrens().Remove(trib);
        servico->InsertBefore(GerarCampo(vx::dfe::TVIVoTipoCampo::tcStr, u"#30"_s, u"CodigoTributacaoMunicipio"_s, 1,
                                         20, 0, NFSe.Servico.CodigoTributacaoMunicipio,
                                         u"Codigo de tributação pelo ISSQN do municipio"_s),
                              cnae);
    }
    std::unique_ptr<TVIVoXmlNode> obs = GerarCampo(vx::dfe::TVIVoTipoCampo::tcStr, u"#33"_s, u"Observacoes"_s, 1,
                                                   2000, 0, comQuebra(NFSe.OutrasInformacoes));
    if (!obs)
        return;
    if (TVIVoXmlNode *municipio = servico->Childrens().FindAnyNs(u"CodigoMunicipio"_s))
        servico->InsertBefore(std::move(obs), municipio);
    else
        servico->AppendChild(std::move(obs));
}

void TNFSeW_NFSeBrasil::ajustarTomador(TVIVoXmlNode &inf)
{
    TVIVoXmlNode *tomador = inf.Childrens().FindAnyNs(u"Tomador"_s);
    if (!tomador)
        return;
    const TDadosTomador &t = NFSe.Tomador;
    if (t.Endereco.UF.trimmed().toUpper() == u"EX"_s)
        if (TVIVoXmlNode *id = tomador->Childrens().FindAnyNs(u"IdentificacaoTomador"_s))
            tomador->Childrens().Remove(id);
    if (TVIVoXmlNode *contato = tomador->Childrens().FindAnyNs(u"Contato"_s))
        tomador->Childrens().Remove(contato);
    tomador->AppendChild(GerarCampo(vx::dfe::TVIVoTipoCampo::tcStr, u"#46"_s, u"Email"_s, 1, 80, NrOcorrEmailTomador,
                                    t.Contato.Email, u"Endereço de E-mail"_s));
    tomador->AppendChild(GerarCampo(vx::dfe::TVIVoTipoCampo::tcStr, u"#47"_s, u"Telefone"_s, 1, 11,
                                    NrOcorrFoneTomador, vx::TextFold::digitsOnly(t.Contato.Telefone),
                                    u"Telefone"_s));
}

// ---------------------------------------------------------------- provider

TVIVoNFSeProviderNFSeBrasil::TVIVoNFSeProviderNFSeBrasil(const LinhaDoProvedor &linha,
                                                         TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                         const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv1(linha, configuracoes, ssl, definicao)
{
    // The batch, its RPS and the reply documents have no namespace of the
    // layout: the RPS root and the batch are written bare.
    for (const QString &secao : {u"XmlRps"_s, u"Recepcionar"_s})
        ConfigMsgDados.Mensagens[secao].xmlns.clear();
}

void TVIVoNFSeProviderNFSeBrasil::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderNFSeBrasil>(u"TVIVoNFSeProviderNFSeBrasil"_s);
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderNFSeBrasil::CriarEscritor(TNFSe &nfse)
{
    return EscritorDoMembro<TNFSeW_NFSeBrasil>(nfse);
}

bool TVIVoNFSeProviderNFSeBrasil::ChaveInformada(TNFSeWebserviceResponse &r)
{
    if (ConfigGeral().Autenticacao.RequerChaveAcesso &&
        Configuracoes().Geral().Emitente.WSChaveAcesso().trimmed().isEmpty()) {
        r.Erro(u"X124"_s, u"Emitente.WSChaveAcesso não informada: o sistema da prefeitura identifica o prestador "
                          u"por essa chave de acesso."_s);
        return false;
    }
    return true;
}

std::unique_ptr<TNFSeRClass> TVIVoNFSeProviderNFSeBrasil::CriarLeitor(TNFSe &nfse)
{
    auto r = std::make_unique<TNFSeR_NFSeBrasil>(*this, nfse);
    ConfigurarLeitor(*r);
    return r;
}

QString TVIVoNFSeProviderNFSeBrasil::GetIdLote(const QString &lote) const
{
    const QString &id = ConfigGeral().Identificador;
    return id.isEmpty() ? QString() : u" "_s + id + u"=\""_s + lote.toHtmlEscaped() + u'"';
}

QString TVIVoNFSeProviderNFSeBrasil::EnvolverRespostaLoteRps(const QString &retorno)
{
    if (retorno.contains(u"RespostaLoteRps"_s))
        return retorno;
    QString conteudo = retorno.trimmed();
    static const QRegularExpression ret(u"<(?:\\w+:)?return\\b[^>]*>(.*)</(?:\\w+:)?return>"_s,
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = ret.match(conteudo);
    if (m.hasMatch())
        conteudo = m.captured(1).trimmed();
    // The text goes as the error's text: whatever it holds stays text.
    if (conteudo.contains(u'<')) {
        try {
            vx::dfe::TVIVoXmlDocument doc;
            doc.LoadFromXml(u"<vx>"_s + conteudo + u"</vx>"_s, vx::dfe::XmlParseLimits::documentoFiscal());
            conteudo = doc.Root()->Content().trimmed();
        } catch (const std::exception &) {
        }
    }
    if (conteudo.isEmpty())
        conteudo = u"O webservice respondeu sem a resposta do lote (RespostaLoteRps)."_s;
    return u"<a><RespostaLoteRps><erros><erro>"_s + conteudo.toHtmlEscaped() +
           u"</erro></erros></RespostaLoteRps></a>"_s;
}

void TVIVoNFSeProviderNFSeBrasil::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r,
                                                         const QString &lista, const QString &mensagem)
{
    if (!raiz)
        return;
    TVIVoNFSeProviderABRASFv1::ProcessarMensagemErros(raiz, r, lista, mensagem);
    for (const TVIVoXmlNode *erros : filhos(raiz, u"erros"_s))
        for (const TVIVoXmlNode *e : filhos(erros, u"erro"_s))
            if (const QString t = e->Content().trimmed(); !t.isEmpty())
                r.Erros.append({QString(), t, QString()});
    for (const TVIVoXmlNode *avisos : filhos(raiz, u"avisos"_s))
        for (const TVIVoXmlNode *a : filhos(avisos, u"aviso"_s))
            if (const QString t = a->Content().trimmed(); !t.isEmpty())
                r.Alertas.append({QString(), t, QString()});
}

void TVIVoNFSeProviderNFSeBrasil::PrepararEmitir(TNFSeEmiteResponse &r)
{
    if (r.ModoEnvio == TmodoEnvio::meLoteSincrono || r.ModoEnvio == TmodoEnvio::meUnitario) {
        r.Erro(u"X001"_s, u"Serviço não implementado pelo Provedor."_s);
        return;
    }
    if (!ChaveInformada(r))
        return;
    QString identificacao;
    if (!Identificacao(r, identificacao, QString()))
        return;
    TVIVoNFSeProviderProprio::PrepararEmitir(r);
}

void TVIVoNFSeProviderNFSeBrasil::ConferirEnvio(TNFSeEmiteResponse &r, int quantidade)
{
    ConferirQuantidadeDeRps(r, quantidade);
}

void TVIVoNFSeProviderNFSeBrasil::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params)
{
    const QString raiz = params.TagEnvio.isEmpty() ? u"EnviarLoteRpsEnvio"_s : params.TagEnvio;
    if (r.ModoEnvio != TmodoEnvio::meLoteAssincrono) {
        r.ArquivoEnvio = u"<"_s + params.Prefixo + raiz + params.NameSpace + u'>' + params.Xml + u"</"_s +
                         params.Prefixo + raiz + u'>';
        return;
    }
    const QString &t = params.Prefixo2;
    auto el = [&](const QString &nome, const QString &valor) {
        return u"<"_s + t + nome + u'>' + valor + u"</"_s + t + nome + u'>';
    };
    const TEmitenteConfNFSe &e = Configuracoes().Geral().Emitente;
    const QString im = vx::TextFold::digitsOnly(e.InscMun);
    r.ArquivoEnvio = u"<"_s + raiz + u"><LoteRps codMunicipio=\""_s +
                     QString::number(Configuracoes().Geral().CodigoMunicipio()) + u"\" versao=\"1.00\""_s +
                     params.NameSpace2 + params.IdAttr + u'>' + el(u"NumeroLote"_s, r.NumeroLote.toHtmlEscaped()) +
                     el(u"Cnpj"_s, vx::TextFold::digitsOnly(e.CNPJ)) +
                     (im.isEmpty() ? QString() : el(u"InscricaoMunicipal"_s, im)) +
                     el(u"QuantidadeRps"_s, QString::number(NotasOuFalha().Count())) + el(u"ListaRps"_s, params.Xml) +
                     u"</LoteRps></"_s + raiz + u'>';
}

void TVIVoNFSeProviderNFSeBrasil::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    r.ArquivoRetorno = EnvolverRespostaLoteRps(r.ArquivoRetorno);
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = Raiz(doc, r);
    if (!raiz)
        return;
    if (const TVIVoXmlNode *resposta = vx::dfe::FindInTreeAnyNs(raiz, u"RespostaLoteRps"_s); resposta && resposta != raiz) {
        ProcessarMensagemErros(resposta, r, u"erros"_s, u"erro"_s);
        raiz = resposta;
    }
    r.Sucesso = r.Erros.isEmpty();
    r.Situacao = TextoDoFilho(raiz, u"status"_s);
    const QString protocolo = TextoDoFilho(raiz, u"protocolo"_s);
    r.Protocolo = temDigito(protocolo) ? protocolo : QString();
}

void TVIVoNFSeProviderNFSeBrasil::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    r.ArquivoEnvio = r.Protocolo.trimmed();
}

bool TVIVoNFSeProviderNFSeBrasil::lerNotas(const TVIVoXmlNode *resposta, TNFSeWebserviceResponse &r, QString *codigo)
{
    const TVIVoXmlNode *notas = filho(resposta, u"notas"_s);
    if (!notas) {
        r.Erro(u"X202"_s, u"Lista de NFSe não encontrada! (ListaNfse)"_s);
        return false;
    }
    const QList<const TVIVoXmlNode *> lista = filhos(notas, u"nota"_s);
    if (lista.isEmpty()) {
        r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        return false;
    }
    for (const TVIVoXmlNode *nota : lista) {
        const TVIVoXmlNode *xml = filho(nota, u"xml"_s);
        const TVIVoXmlNode *inf = filho(filho(filho(xml, u"CompNfse"_s), u"Nfse"_s), u"InfNfse"_s);
        if (!inf) {
            // A note without its NFS-e is no note the shop can keep.
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            return false;
        }
        const QString numero = TextoDoFilho(inf, u"Numero"_s);
        if (codigo) {
            r.idNota = inf->Attribute(u"Id"_s).trimmed();
            r.NumeroNota = numero;
            *codigo = TextoDoFilho(inf, u"CodigoVerificacao"_s);
            r.Data = vx::dfe::StringToDateTimeFiscal(TNFSeR_NFSeBrasil::DataNoPadrao(TextoDoFilho(inf, u"DataEmissao"_s)));
        }
        TNotasFiscais *notasDoComponente = NotasFiscais();
        TNotaFiscal *existente = notasDoComponente ? notasDoComponente->FindByNFSe(numero) : nullptr;
        SalvarXmlNfse(CarregarXmlNfse(existente, xml->OuterXml()));
        r.Situacao = u"4"_s;
    }
    return true;
}

void TVIVoNFSeProviderNFSeBrasil::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    r.Situacao = u"3"_s;
    r.ArquivoRetorno = EnvolverRespostaLoteRps(r.ArquivoRetorno);
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = Raiz(doc, r);
    if (!raiz)
        return;
    const TVIVoXmlNode *resposta = vx::dfe::FindInTreeAnyNs(raiz, u"RespostaLoteRps"_s);
    if (!resposta) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return;
    }
    if (resposta != raiz)
        ProcessarMensagemErros(resposta, r, u"erros"_s, u"erro"_s);
    r.Sucesso = r.Erros.isEmpty();
    r.Situacao = TextoDoFilho(resposta, u"status"_s);
    lerNotas(resposta, r, nullptr);
}

void TVIVoNFSeProviderNFSeBrasil::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    r.ArquivoEnvio = r.NumeroRps.trimmed();
}

void TVIVoNFSeProviderNFSeBrasil::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    r.Situacao = u"3"_s;
    r.ArquivoRetorno = EnvolverRespostaLoteRps(r.ArquivoRetorno);
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = Raiz(doc, r);
    if (!raiz)
        return;
    const TVIVoXmlNode *resposta = vx::dfe::FindInTreeAnyNs(raiz, u"RespostaLoteRps"_s);
    if (resposta && resposta != raiz)
        ProcessarMensagemErros(resposta, r, u"erros"_s, u"erro"_s);
    r.Sucesso = r.Erros.isEmpty();
    if (!resposta) {
        r.Erro(u"X202"_s, u"Lista de NFSe não encontrada! (ListaNfse)"_s);
        return;
    }
    r.Situacao = TextoDoFilho(resposta, u"status"_s);
    r.Protocolo = TextoDoFilho(resposta, u"protocolo"_s);
    lerNotas(resposta, r, &r.CodigoVerificacao);
}

void TVIVoNFSeProviderNFSeBrasil::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse &r)
{
    const QString numero = vx::TextFold::digitsOnly(r.InfConsultaNFSe.NumeroIniNFSe);
    r.Metodo = TMetodo::tmConsultarNFSe;
    r.ArquivoEnvio = numero;
}

void TVIVoNFSeProviderNFSeBrasil::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    r.ArquivoEnvio = r.InfCancelamento.NumeroNFSe.trimmed();
}

} // namespace vx::nfse
