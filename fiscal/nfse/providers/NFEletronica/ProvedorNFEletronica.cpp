/*
 * Builds the parameters of each NFEletronica operation, interprets the replies and reads the
 * system's notes. Each Preparar method checks its input and either records an error or fills
 * ArquivoEnvio with bare "ws:" elements. The matching Tratar method passes the reply through
 * lerResultado, which separates plain text, judged by a test the caller supplies, from XML, and
 * records errors in the response. The reader takes two kinds of document: the system's own "NFSE",
 * mapped by hand, and the ABRASF v1 form, whose RPS is completed from the same tables the writer
 * uses.
 */
#include "fiscal/nfse/providers/NFEletronica/ProvedorNFEletronica.h"

#include "fiscal/nfse/core/ChecagensDoPedido.h"
#include "fiscal/nfse/core/NosXml.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/ConferenciaDoPedido.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

#include <vector>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

namespace {

// Only a cheap look for both signs, not a parse; lerResultado still has to handle text that passes
// here and then fails to load.
bool ehXml(const QString &t) { return t.contains(u'<') && t.contains(u'>'); }

} // namespace

void TVIVoNFSeProviderNFEletronica::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderNFEletronica>(u"TVIVoNFSeProviderNFEletronica"_s);
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderNFEletronica::CriarEscritor(TNFSe &nfse)
{
    // The order matters: the writer's constructor sets the system's defaults, ConfigurarEscritor
    // comes next, and the member's deltas go last so that a city can override both.
    auto w = std::make_unique<TNFSeW_NFEletronica>(*this, nfse);
    ConfigurarEscritor(*w);
    if (Membro())
        w->AplicarDeltas(Membro()->Escritor);
    return w;
}

std::unique_ptr<TNFSeRClass> TVIVoNFSeProviderNFEletronica::CriarLeitor(TNFSe &nfse)
{
    auto r = std::make_unique<TNFSeR_NFEletronica>(*this, nfse);
    ConfigurarLeitor(*r);
    return r;
}

namespace {

// A comma marks the Brazilian form: "1.234,56" loses its dots and becomes 1234.56. Without a comma
// the dot is the decimal point, so "1234.56" is kept and "1.234" reads as a little over one. Text
// that does not parse gives a default Decimal.
Decimal decimal(const QString &t)
{
    QString v = t.trimmed();
    if (v.contains(u',')) {
        v.remove(u'.');
        v.replace(u',', u'.');
    }
    return Decimal::parse(v).value_or(Decimal());
}

// Tries the day-first forms before the general fiscal parser. QDateTime needs the whole text to
// match, so "05/03/2024" fails the first form and is taken by the second, at midnight. Blank text
// gives an invalid date.
QDateTime data(const QString &t)
{
    const QString v = t.trimmed();
    if (v.isEmpty())
        return {};
    for (const QString &forma : {u"dd/MM/yyyy HH:mm:ss"_s, u"dd/MM/yyyy"_s})
        if (const QDateTime d = QDateTime::fromString(v, forma); d.isValid())
            return d;
    return vx::dfe::StringToDateTimeFiscal(v);
}

} // namespace

bool TNFSeR_NFEletronica::LerXml()
{
    CarregarIniParamsTab(true); // the service's description
    // The closing tag in capitals tells the system's own note from the ABRASF forms; the
    // comparison is case-sensitive, so a tag ending in "NFSe" goes to the base reader.
    if (!NormatizarXml(Arquivo).contains(u"</NFSE>"_s)) {
        if (!TNFSeR_ABRASFv1::LerXml())
            return false;
        // Runs after the base because it needs the document and the type that the base's reading
        // leaves behind.
        if (tpXML == TtpXML::txmlRPS)
            lerGruposDoRps();
        return true;
    }
    // This branch does not go through the base reader, so it has to load the document and set
    // tpXML itself.
    Document().Clear();
    Document().LoadFromXml(NormatizarXml(Arquivo), vx::dfe::XmlParseLimits::documentoFiscal());
    const TVIVoXmlNode *raiz = Document().Root();
    if (!raiz)
        throw EVIVoNFSeException(u"Arquivo xml vazio."_s);
    // The note may be wrapped in one outer element. If no "NFSE" is found directly below the root,
    // the root itself is read.
    if (raiz->LocalName() != u"NFSE"_s)
        if (const TVIVoXmlNode *n = raiz->Childrens().FindAnyNs(u"NFSE"_s))
            raiz = n;
    tpXML = TtpXML::txmlNFSe;
    lerNfse(raiz);
    return true;
}

void TNFSeR_NFEletronica::lerGruposDoRps()
{
    const TVIVoXmlNode *inf = vx::dfe::FindInTreeAnyNs(Document().Root(), u"InfRps"_s);
    if (!inf)
        return;
    // The same rate rule as the writer's: a fraction unless the city says otherwise.
    TContextoNFEletronica ctx;
    // The other context fields keep their defaults, since reading does not use them.
    ctx.DivAliq100 = !Provider().ConfigGeral().Params.TemParametro(u"NaoDividir100"_s);
    // The tables start at the group itself, so they are applied to its parent: "InfRps" here and
    // "Tomador" below.
    LerCampos(*inf, ServicoNFEletronica(ctx), NFSe);
    if (const TVIVoXmlNode *tomador = inf->Childrens().FindAnyNs(u"Tomador"_s)) {
        LerCampos(*tomador, IdentificacaoTomadorNFEletronica(), NFSe);
        LerCampos(*tomador, EnderecoTomadorNFEletronica(), NFSe);
        LerCampos(*tomador, CondicaoPagamentoNFEletronica(), NFSe);
    }
}

void TNFSeR_NFEletronica::lerNfse(const TVIVoXmlNode *raiz)
{
    // Looks only at direct children of the note, which keeps the "Numero" or "CNPJ" of one group
    // from being taken for that of another.
    auto grupo = [&](const QString &nome) { return raiz->Childrens().FindAnyNs(nome); };
    const TVIVoXmlNode *nf = grupo(u"NF"_s);
    NFSe.Numero = TextoDoFilho(nf, u"Numero"_s);
    NFSe.DataEmissao = data(TextoDoFilho(nf, u"Data_Emissao"_s));
    NFSe.IdentificacaoRps.Numero = TextoDoFilho(nf, u"Referencia"_s);
    // An empty code leaves the item and its description untouched. The code is normalized first
    // because the description is looked up by the normalized form.
    if (const QString item = TextoDoFilho(nf, u"codigo_servico"_s); !item.isEmpty()) {
        NFSe.Servico.ItemListaServico = NormatizarItemListaServico(item);
        NFSe.Servico.xItemListaServico = ObterDescricaoServico(NFSe.Servico.ItemListaServico);
    }
    TValores &v = NFSe.Servico.Valores;
    const TVIVoXmlNode *totais = grupo(u"Totais"_s);
    v.ValorServicos = decimal(TextoDoFilho(totais, u"Valor_Total"_s));
    v.ValorDeducoes = decimal(TextoDoFilho(totais, u"Deducao_Base"_s));
    v.ValorIss = decimal(TextoDoFilho(totais, u"ISS_incluso"_s));
    // The ISS rate of the note; the retained ISS rate stands in without it.
    const TVIVoXmlNode *retencao = grupo(u"Retencao"_s);
    const QString aliquota = TextoDoFilho(raiz, u"aliq_iss"_s);
    // Only an empty "aliq_iss" falls back: a rate sent as "0,00" is kept as zero.
    v.Aliquota = decimal(aliquota.isEmpty() ? TextoDoFilho(retencao, u"ISS"_s) : aliquota);
    // The values of "Retencao" are stored as rates, not as amounts, and so take no part in the net
    // value worked out at the end.
    v.AliquotaIr = decimal(TextoDoFilho(retencao, u"IRRF"_s));
    v.AliquotaPis = decimal(TextoDoFilho(retencao, u"PIS"_s));
    v.AliquotaCofins = decimal(TextoDoFilho(retencao, u"COFINS"_s));
    v.AliquotaCsll = decimal(TextoDoFilho(retencao, u"CSLL"_s));
    v.AliquotaInss = decimal(TextoDoFilho(retencao, u"INSS"_s));
    TCondicaoPagamento &pagamento = NFSe.CondicaoPagamento;
    pagamento.InstrucaoPagamento = TextoDoFilho(raiz, u"InstrucaoPagamento"_s);
    pagamento.DataCriacao = data(TextoDoFilho(raiz, u"dt_cria"_s));
    pagamento.DataVencimento = data(TextoDoFilho(raiz, u"dt_vecto"_s));
    pagamento.QtdParcela = TextoDoFilho(raiz, u"num_parc"_s).toInt();
    if (const TVIVoXmlNode *p = grupo(u"Prestador"_s)) {
        auto &prestador = NFSe.Prestador;
        prestador.RazaoSocial = TextoDoFilho(p, u"Nome"_s);
        prestador.IdentificacaoPrestador.CpfCnpj = TextoDoFilho(p, u"CNPJ"_s);
        prestador.IdentificacaoPrestador.InscricaoMunicipal = TextoDoFilho(p, u"InscricaoMunicipal"_s);
        prestador.IdentificacaoPrestador.InscricaoEstadual = TextoDoFilho(p, u"InscricaoEstadual"_s);
        prestador.Endereco.Endereco = TextoDoFilho(p, u"xLgr"_s);
        prestador.Endereco.Numero = TextoDoFilho(p, u"Numero"_s);
        prestador.Endereco.Complemento = TextoDoFilho(p, u"Complemento"_s);
        prestador.Endereco.Bairro = TextoDoFilho(p, u"Bairro"_s);
        prestador.Endereco.xMunicipio = TextoDoFilho(p, u"Municipio"_s);
        prestador.Endereco.UF = TextoDoFilho(p, u"UF"_s);
        prestador.Contato.Email = TextoDoFilho(p, u"Email"_s);
    }
    if (const TVIVoXmlNode *t = grupo(u"Tomador"_s)) {
        auto &tomador = NFSe.Tomador;
        tomador.RazaoSocial = TextoDoFilho(t, u"Nome"_s);
        tomador.IdentificacaoTomador.CpfCnpj = TextoDoFilho(t, u"CNPJ"_s);
        tomador.IdentificacaoTomador.InscricaoMunicipal = TextoDoFilho(t, u"Inscr_Municipal"_s);
        tomador.IdentificacaoTomador.InscricaoEstadual = TextoDoFilho(t, u"Inscr_Estadual"_s);
        tomador.Endereco.Endereco = TextoDoFilho(t, u"xLgr"_s);
        tomador.Endereco.Numero = TextoDoFilho(t, u"numero"_s);
        tomador.Endereco.Complemento = TextoDoFilho(t, u"complemento"_s);
        tomador.Endereco.Bairro = TextoDoFilho(t, u"bairro"_s);
        tomador.Endereco.xMunicipio = TextoDoFilho(t, u"municipio"_s);
        tomador.Endereco.UF = TextoDoFilho(t, u"UF"_s);
        tomador.Contato.Email = TextoDoFilho(t, u"email_tomador"_s);
    }
    if (const TVIVoXmlNode *servico = grupo(u"servico"_s)) {
        // Emptied first, so that reading into a note that already has items does not add to them.
        NFSe.Servico.ItemServico.Clear();
        for (const TVIVoXmlNode *item : servico->Elements()) {
            if (item->LocalName() != u"item"_s)
                continue;
            TItemServicoCollectionItem &i = NFSe.Servico.ItemServico.New();
            i.Quantidade = decimal(TextoDoFilho(item, u"qtde"_s));
            i.Unidade = TextoDoFilho(item, u"unid"_s);
            i.Descricao = TextoDoFilho(item, u"descricao"_s);
            i.ValorUnitario = decimal(TextoDoFilho(item, u"valor_unit"_s));
            i.ValorTotal = decimal(TextoDoFilho(item, u"valor"_s));
        }
    }
    NFSe.Assinatura = TextoDoFilho(raiz, u"Assinatura"_s);
    // Worked out here from the fields above, so those must be read first. The discounts and
    // ValorIssRetido are not set in this method and count with what the note already holds. With
    // services of 1000, deductions of 100 and the rest zero, the net value is 900 and the total
    // stays 1000.
    v.ValorLiquidoNfse =
        v.ValorServicos - (v.ValorDeducoes + v.DescontoCondicionado + v.DescontoIncondicionado + v.ValorIssRetido);
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
}

QString TVIVoNFSeProviderNFEletronica::GetIdLote(const QString &lote) const
{
    // The leading space lets the result follow an element's name directly: identifier "Id" and
    // batch "15" give a space and then Id="15". Escaping also covers the quote, so the batch
    // cannot end the attribute early.
    return u" "_s + ConfigGeral().Identificador + u"=\""_s + lote.toHtmlEscaped() + u'"';
}

// Returns true only for a plain text that `aceito` approves. False is not always a failure: an XML
// answer also returns false, with the document in `conteudo`, so callers that expect XML must look
// at r.Erros instead.
bool TVIVoNFSeProviderNFEletronica::lerResultado(TNFSeWebserviceResponse &r, const QString &elemento,
                                                 const std::function<bool(const QString &)> &aceito, QString &conteudo)
{
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return false;
    }
    vx::dfe::TVIVoXmlDocument doc;
    try {
        // The added root lets a reply with several top-level elements load, as XML allows just
        // one.
        doc.LoadFromXml(u"<vx-retorno>"_s + r.ArquivoRetorno + u"</vx-retorno>"_s,
                        vx::dfe::XmlParseLimits::documentoFiscal());
    } catch (const std::exception &e) {
        // A bare text is the answer itself.
        conteudo = r.ArquivoRetorno.trimmed();
        // Reached when the wrapped reply is not well-formed, for instance because of a loose
        // ampersand. It is still judged as plain text before being recorded as an error.
        if (!ehXml(conteudo) && aceito && aceito(conteudo))
            return true;
        r.Erro(QString(), conteudo);
        return false;
    }
    const TVIVoXmlNode *resultado = vx::dfe::FindInTreeAnyNs(doc.Root(), elemento);
    // A result without child elements holds text, which may itself be a whole XML document in
    // escaped form.
    if (resultado && !TemElementos(resultado)) {
        conteudo = resultado->Content().trimmed();
        if (!ehXml(conteudo)) {
            // A caller that passes no test has any plain text recorded as an error.
            if (aceito && aceito(conteudo))
                return true;
            r.Erro(QString(), conteudo.isEmpty() ? u"Resposta vazia do serviço %1."_s.arg(elemento) : conteudo);
            return false;
        }
        vx::dfe::TVIVoXmlDocument interno;
        try {
            interno.LoadFromXml(conteudo, vx::dfe::XmlParseLimits::documentoFiscal());
            // The escaped document is parsed only to collect its messages; `conteudo` already
            // holds its text for the caller.
            ProcessarMensagemErros(interno.Root(), r, u"ListaMensagemRetorno"_s, u"MensagemRetorno"_s);
        } catch (const std::exception &) {
            r.Erro(QString(), conteudo);
        }
        return false;
    }
    // The decoded reply is the system's document itself.
    const TVIVoXmlNode *raiz = resultado ? resultado : doc.Root()->Childrens().Count() ? doc.Root()->Childrens().Items(0)
                                                                                       : doc.Root();
    ProcessarMensagemErros(raiz, r, u"ListaMensagemRetorno"_s, u"MensagemRetorno"_s);
    conteudo = raiz->OuterXml();
    return false;
}

void TVIVoNFSeProviderNFEletronica::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    QString c;
    const bool numero = lerResultado(r, u"UploadArquivoResult"_s, [](const QString &t) { return t.toLongLong() > 0; }, c);
    // The conversion drops leading zeros: "000123" becomes "123". An answer that is not a positive
    // integer leaves "0" here, and its text has been recorded as an error.
    r.NumeroNota = numero ? QString::number(c.toLongLong()) : u"0"_s;
    r.Sucesso = numero && r.Erros.isEmpty();
}

void TVIVoNFSeProviderNFEletronica::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    if (r.NumeroRps.trimmed().isEmpty()) {
        r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
        return;
    }
    // The number is free text, so it is escaped before it goes into the markup.
    r.ArquivoEnvio = u"<ws:referencia>"_s + r.NumeroRps.trimmed().toHtmlEscaped() + u"</ws:referencia>"_s;
}

void TVIVoNFSeProviderNFEletronica::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    QString c;
    // The search is case-sensitive and needs the word in capitals.
    if (lerResultado(r, u"Consulta_Ref_DetalheResult"_s, [](const QString &t) { return t.contains(u"EMITIDA"_s); }, c)) {
        // Gathers the digits of the whole answer, so "NF 45 EMITIDA" gives "45"; Situacao keeps
        // the full text.
        r.NumeroNota = vx::TextFold::digitsOnly(c);
        r.Situacao = c;
    }
}

void TVIVoNFSeProviderNFEletronica::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse &r)
{
    // Only a query by number can be expressed here, and just the first number of the range is
    // sent.
    if (r.InfConsultaNFSe.tpConsulta != TtpConsulta::tcPorNumero) {
        r.Erro(u"X001"_s, u"Serviço não implementado pelo Provedor."_s);
        return;
    }
    r.ArquivoEnvio = u"<ws:numNota>"_s + vx::TextFold::digitsOnly(r.InfConsultaNFSe.NumeroIniNFSe) + u"</ws:numNota>"_s;
}

void TVIVoNFSeProviderNFEletronica::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse &r)
{
    QString c;
    // With no test the return value says nothing; the answer is read from `c` and r.Erros.
    lerResultado(r, u"ConsultaXmlNotaResult"_s, {}, c);
    if (!r.Erros.isEmpty() || !ehXml(c))
        return;
    vx::dfe::TVIVoXmlDocument doc;
    doc.LoadFromXml(u"<vx-retorno>"_s + c + u"</vx-retorno>"_s, vx::dfe::XmlParseLimits::documentoFiscal());
    const TVIVoXmlNode *xml = vx::dfe::FindInTreeAnyNs(doc.Root(), u"XML"_s);
    QList<const TVIVoXmlNode *> notas;
    // When there is no "XML" group the loop does not start, and the empty list leads to the X203
    // error below.
    for (int i = 0; xml && i < xml->Childrens().Count(); ++i)
        if (xml->Childrens().Items(i)->LocalName() == u"NFSE"_s)
            notas << xml->Childrens().Items(i);
    if (notas.isEmpty()) {
        r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        return;
    }
    // The nodes belong to `doc`, which must stay alive until this loop ends.
    for (const TVIVoXmlNode *n : notas) {
        const TVIVoXmlNode *nf = n->Childrens().FindAnyNs(u"NF"_s);
        const TVIVoXmlNode *numero = nf ? nf->Childrens().FindAnyNs(u"Numero"_s) : nullptr;
        TNotasFiscais *lista = NotasFiscais();
        // The note is matched by its number. Without a list or a "Numero" the pointer is null, and
        // the XML is still passed on to be loaded and saved.
        TNotaFiscal *nota = lista && numero ? lista->FindByNFSe(numero->Content().trimmed()) : nullptr;
        SalvarXmlNfse(CarregarXmlNfse(nota, n->OuterXml()));
    }
}

void TVIVoNFSeProviderNFEletronica::PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r)
{
    const TInfConsultaLinkNFSe &c = r.InfConsultaLinkNFSe;
    if (c.NumeroNFSe.trimmed().isEmpty()) {
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
        return;
    }
    // The system asks for both numbers. This one is an integer, so zero or less counts as not
    // informed and it needs no escaping.
    if (c.NumeroRps <= 0) {
        r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
        return;
    }
    r.ArquivoEnvio = u"<ws:referencia>"_s + QString::number(c.NumeroRps) + u"</ws:referencia><ws:num_NF>"_s +
                     c.NumeroNFSe.trimmed().toHtmlEscaped() + u"</ws:num_NF>"_s;
}

void TVIVoNFSeProviderNFEletronica::TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r)
{
    // The link's query would break the reply's markup.
    r.ArquivoRetorno.replace(u"&b="_s, u"&amp;b="_s);
    // The host comes from the city's member data; without it no link can be recognized, and only
    // an answer made of digits is accepted.
    const QString host = Membro() ? Membro()->Extras.value(u"HostLinkNFSe"_s) : QString();
    QString c;
    // A link names the system's host; digits alone are a note number, but
    // "0" is the system saying it has none, which is no link.
    lerResultado(r, u"Consulta_LinkResult"_s,
                 [&](const QString &t) {
                     if (!host.isEmpty() && t.contains(host))
                         return true;
                     const QString d = vx::TextFold::digitsOnly(t);
                     // The comparison holds only if the answer has nothing but digits. The empty
                     // test is needed because an empty text also equals its own digits.
                     return !t.isEmpty() && d == t && t.toLongLong() > 0;
                 },
                 c);
    r.Link = c;
}

void TVIVoNFSeProviderNFEletronica::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    // When this returns false the method stops and ArquivoEnvio is left unfilled.
    if (!CancelamentoIdentificado(r))
        return;
    const TInfCancelamento &c = r.InfCancelamento;
    r.ArquivoEnvio = u"<ws:nNF>"_s + c.NumeroNFSe.trimmed().toHtmlEscaped() + u"</ws:nNF><ws:motivo>"_s +
                     c.MotCancelamento.trimmed().toHtmlEscaped() + u"</ws:motivo>"_s;
}

void TVIVoNFSeProviderNFEletronica::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    QString c;
    // With no test given, the outcome is what this call leaves in r.Erros; the text in `c` is not
    // used.
    lerResultado(r, u"Cancela_NFeResult"_s, {}, c);
}

} // namespace vx::nfse
