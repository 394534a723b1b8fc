/*
 * Builds the Publica requests as text, takes the note out of the reply to a query by RPS, and
 * extends the ABRASF 1.0 writer and reader with the system's own groups. The prepare methods check
 * their input first and return with an error recorded, or leave the rest to the base class, before
 * any message is set in ArquivoEnvio. The writer lets the base class build the RPS and then edits
 * the finished tree; the reader lets it read and then picks up the added groups through the same
 * tables.
 */
#include "fiscal/nfse/providers/Publica/ProvedorPublica.h"
#include "fiscal/nfse/providers/Publica/CamposPublica.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

namespace {

// A null parent gives a null child, so lookups can be chained and tested once at the end. The
// namespace of the element is ignored.
const TVIVoXmlNode *filho(const TVIVoXmlNode *pai, const QString &nome)
{
    return pai ? pai->Childrens().FindAnyNs(nome) : nullptr;
}

// The body goes in as it is, because it may itself be markup built by this function. Free text
// must be escaped by the caller first.
QString el(const QString &prefixo, const QString &nome, const QString &corpo)
{
    return u"<"_s + prefixo + nome + u'>' + corpo + u"</"_s + prefixo + nome + u'>';
}

} // namespace

void TVIVoNFSeProviderPublica::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderPublica>(u"TVIVoNFSeProviderPublica"_s);
}

// The order matters: the general configuration comes first and the member's own deltas go over it,
// so the deltas have the last word. Without a member the writer keeps the general settings.
std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderPublica::CriarEscritor(TNFSe &nfse)
{
    auto w = std::make_unique<TNFSeW_Publica>(*this, nfse);
    ConfigurarEscritor(*w);
    if (Membro())
        w->AplicarDeltas(Membro()->Escritor);
    return w;
}

std::unique_ptr<TNFSeRClass> TVIVoNFSeProviderPublica::CriarLeitor(TNFSe &nfse)
{
    auto r = std::make_unique<TNFSeR_Publica>(*this, nfse);
    ConfigurarLeitor(*r);
    return r;
}

// The result starts with a blank so that it can be joined straight to the element name. With "id"
// as Identificador and 000000000000123 as number it gives id="CANC000000000000123"; with no
// Identificador it is empty and the element has no attribute. The first two parameters are not
// used.
QString TVIVoNFSeProviderPublica::GetIdCancelamento(const QString &, const QString &, const QString &numero) const
{
    const QString &id = ConfigGeral().Identificador;
    return id.isEmpty() ? QString() : u" "_s + id + u"=\"CANC"_s + numero.toHtmlEscaped() + u'"';
}

// The width is a minimum: "123" becomes 000000000000123, while a number of 16 digits comes out
// whole.
QString TVIVoNFSeProviderPublica::QuinzeDigitos(const QString &numero)
{
    bool ok = false;
    const qulonglong n = numero.trimmed().toULongLong(&ok);
    return QStringLiteral("%1").arg(ok ? n : 0, 15, 10, QChar(u'0'));
}

// The year takes the place of the first four of the 15 digits. Number 123 issued in 2024 is padded
// to 000000000000123, loses four zeros and becomes 202400000000123. A number that already begins
// with its year of issue comes out unchanged.
QString TVIVoNFSeProviderPublica::NumeroParaCancelar(const QString &numero, const QDateTime &emissao)
{
    bool ok = false;
    // Only the success of the conversion matters here. QuinzeDigitos would turn a bad number into
    // zeros, so it has to be caught before.
    numero.trimmed().toULongLong(&ok);
    if (!ok || !emissao.isValid())
        return {};
    return QStringLiteral("%1").arg(emissao.date().year(), 4, 10, QChar(u'0')) + QuinzeDigitos(numero).mid(4);
}

void TVIVoNFSeProviderPublica::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params)
{
    // Only the unit send has a message of its own; the other modes keep the base class's.
    if (r.ModoEnvio != TmodoEnvio::meUnitario) {
        TVIVoNFSeProviderABRASFv1::GerarMsgDadosEmitir(r, params);
        return;
    }
    // The unit send's root is fixed; the message's element names the RPS
    // that are signed inside it.
    const TDocElement *d = ConfigMsgDados.Mensagem(u"GerarNFSe"_s);
    // With no message row, or one with no namespace, the root goes out without an xmlns.
    const QString ns = d && !d->xmlns.isEmpty() ? u" xmlns=\""_s + d->xmlns + u'"' : QString();
    r.ArquivoEnvio = u"<GerarNfseEnvio"_s + ns + u'>' + params.Xml + u"</GerarNfseEnvio>"_s;
}

void TVIVoNFSeProviderPublica::DefinirMetodoDaConsultaNFSe(TNFSeConsultaNFSeResponse &r)
{
    // By number, range or period the system has one message: the range.
    const TtpConsulta t = r.InfConsultaNFSe.tpConsulta;
    // Sets only these three kinds here, so the base class still chooses the method for any other.
    if (t == TtpConsulta::tcPorNumero || t == TtpConsulta::tcPorFaixa || t == TtpConsulta::tcPorPeriodo)
        r.Metodo = TMetodo::tmConsultarNFSe;
    else
        TVIVoNFSeProviderABRASFv1::DefinirMetodoDaConsultaNFSe(r);
}

void TVIVoNFSeProviderPublica::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse &r)
{
    // A reference into the response: the numbers completed and padded below stay in it for the
    // caller to see.
    TInfConsultaNFSe &c = r.InfConsultaNFSe;
    if (c.tpConsulta != TtpConsulta::tcPorNumero && c.tpConsulta != TtpConsulta::tcPorFaixa &&
        c.tpConsulta != TtpConsulta::tcPorPeriodo) {
        // The other kinds stop here, before the numbers are touched.
        r.Erro(u"X001"_s, u"Serviço não implementado pelo Provedor."_s);
        return;
    }
    // A query by one number asks the range of that number alone.
    if (c.NumeroFinNFSe.trimmed().isEmpty() && ConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal)
        c.NumeroFinNFSe = c.NumeroIniNFSe;
    // The padding must come after the final number is completed: an empty text becomes fifteen
    // zeros and would no longer be seen as empty. A query for "57" alone, with the setting on,
    // sends 000000000000057 at both ends.
    c.NumeroIniNFSe = QuinzeDigitos(c.NumeroIniNFSe);
    c.NumeroFinNFSe = QuinzeDigitos(c.NumeroFinNFSe);
    r.Metodo = TMetodo::tmConsultarNFSe;
    // Filled by Identificacao with the provider's element; if that fails, the method ends with no
    // message built.
    QString prestador;
    if (!Identificacao(r, prestador, u"Prestador"_s))
        return;
    const TDocElement *d = ConfigMsgDados.Mensagem(u"ConsultarNFSe"_s);
    const QString ns = d && !d->xmlns.isEmpty() ? u" xmlns=\""_s + d->xmlns + u'"' : QString();
    // Both numbers are digits only by now, so they need no escaping.
    r.ArquivoEnvio = u"<ConsultarNfseFaixaEnvio"_s + ns + u'>' + prestador +
                     el({}, u"Faixa"_s, el({}, u"NumeroNfseInicial"_s, c.NumeroIniNFSe) +
                                            el({}, u"NumeroNfseFinal"_s, c.NumeroFinNFSe)) +
                     u"</ConsultarNfseFaixaEnvio>"_s;
}

void TVIVoNFSeProviderPublica::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    // Emptied before the reply is read, so that notes of an earlier query do not remain when this
    // one fails or finds nothing.
    if (TNotasFiscais *lista = NotasFiscais())
        lista->Clear();
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = Raiz(doc, r);
    if (!raiz)
        return;
    r.Sucesso = r.Erros.isEmpty();
    // The note is looked for in three places, the first match winning: inside "ListaNfse", then
    // "ComplNfse", then "CompNfse" directly below the root. A missing list simply gives null and
    // moves on to the next.
    const TVIVoXmlNode *comp = filho(filho(raiz, u"ListaNfse"_s), u"CompNfse"_s);
    if (!comp)
        comp = filho(raiz, u"ComplNfse"_s);
    if (!comp)
        comp = filho(raiz, u"CompNfse"_s);
    if (!comp) {
        // Adds the general message only when the reply brought no error, so a reason given by the
        // system is not followed by a vaguer one.
        if (r.Erros.isEmpty())
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        return;
    }
    // The content may be wrapped in one more element, "tcCompNfse"; base is the level that holds
    // the note and its cancellation in either case.
    const TVIVoXmlNode *interno = filho(comp, u"tcCompNfse"_s);
    const TVIVoXmlNode *base = interno ? interno : comp;
    // The cancellation is read before the note itself, so its date and status are set even when
    // the reply has no "InfNfse".
    if (const TVIVoXmlNode *conf = filho(filho(base, u"NfseCancelamento"_s), u"Confirmacao"_s)) {
        r.Data = vx::dfe::StringToDateTimeFiscal(TextoDoFilho(conf, u"DataHora"_s));
        r.DescSituacao = u"Nota Cancelada"_s;
    }
    const TVIVoXmlNode *inf = filho(filho(base, u"Nfse"_s), u"InfNfse"_s);
    if (!inf)
        return;
    r.idNota = inf->Attribute(u"id"_s).trimmed();
    r.NumeroNota = TextoDoFilho(inf, u"Numero"_s);
    // Turns an ampersand still written as an entity into the plain character, so that the link can
    // be opened as it stands.
    r.Link = TextoDoFilho(inf, u"LinkVisualizacaoNfse"_s).replace(u"&amp;"_s, u"&"_s);
    r.CodigoVerificacao = TextoDoFilho(inf, u"CodigoVerificacao"_s);
    // A filled issue date replaces the one taken from the cancellation above; an empty one leaves
    // that in place.
    const QString emissao = TextoDoFilho(inf, u"DataEmissao"_s);
    if (!emissao.isEmpty())
        r.Data = vx::dfe::StringToDateTimeFiscal(emissao);
    // Stores the whole element found, wrapper included, and not just the note, so the cancellation
    // stays in the saved XML.
    TNotasFiscais *lista = NotasFiscais();
    SalvarXmlNfse(CarregarXmlNfse(lista ? lista->FindByNFSe(r.NumeroNota) : nullptr, comp->OuterXml()));
}

// The checks run in a fixed order and the first that fails ends the method, so one error is
// reported at a time and ArquivoEnvio is not set.
void TVIVoNFSeProviderPublica::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    const TInfCancelamento &c = r.InfCancelamento;
    bool numerico = false;
    c.NumeroNFSe.trimmed().toULongLong(&numerico);
    if (c.NumeroNFSe.trimmed().isEmpty() || !numerico) {
        // One code covers two cases, with a text for the missing number and another, quoting what
        // was given, for one that is not numeric.
        r.Erro(u"X108"_s, c.NumeroNFSe.trimmed().isEmpty()
                              ? u"Número da NFSe não informado."_s
                              : u"Número da NFSe inválido: %1 (só dígitos)."_s.arg(c.NumeroNFSe.trimmed()));
        return;
    }
    if (!c.DataEmissaoNFSe.isValid()) {
        r.Erro(u"X128"_s, u"Data de emissão da NFSe não informada: o Publica identifica a nota cancelada pelo ano "
                          u"de emissão e o número."_s);
        return;
    }
    if (c.CodCancelamento.trimmed().isEmpty()) {
        r.Erro(u"X109"_s, u"Código de Cancelamento não informado."_s);
        return;
    }
    if (c.MotCancelamento.trimmed().isEmpty()) {
        r.Erro(u"X110"_s, u"Motivo do Cancelamento não informado."_s);
        return;
    }
    // Counted after punctuation is removed, so a formatted CNPJ passes.
    const QString cnpj = vx::TextFold::digitsOnly(Configuracoes().Geral().Emitente.CNPJ);
    if (cnpj.size() != 14) {
        // Identificacao is called only for what it records in the response; the element it builds
        // is thrown away.
        QString ignorado;
        Identificacao(r, ignorado, QString());
        return;
    }
    const Espacos e = EspacosDe(u"CancelarNFSe"_s);
    // References into e, which must stay alive until the message is built: p prefixes the outer
    // elements, t those from "InfPedidoCancelamento" inwards.
    const QString &p = e.prefixo, &t = e.prefixoRps;
    const QString im = vx::TextFold::digitsOnly(Configuracoes().Geral().Emitente.InscMun);
    // The city code of the provider's own configuration goes before the one in the general
    // settings.
    const QString municipio = ConfigGeral().CodIBGE.isEmpty() ? QString::number(Configuracoes().Geral().CodigoMunicipio())
                                                              : ConfigGeral().CodIBGE;
    // The id carries the plain padded number, while "Numero" carries the year. For note 123 of
    // 2024 they are 000000000000123 and 202400000000123.
    const QString quinze = QuinzeDigitos(c.NumeroNFSe);
    // The texts that come from outside are trimmed and escaped; the numbers and the CNPJ are
    // digits already. The municipal registration is left out when empty, but the verification code
    // is written even so.
    r.ArquivoEnvio =
        u"<"_s + p + u"CancelarNfseEnvio"_s + e.nameSpace + u'>' + u"<"_s + p + u"Pedido><"_s + t +
        u"InfPedidoCancelamento"_s + GetIdCancelamento(cnpj, im, quinze) + u'>' +
        el(t, u"IdentificacaoNfse"_s,
           el(t, u"Numero"_s, NumeroParaCancelar(c.NumeroNFSe, c.DataEmissaoNFSe)) + el(t, u"Cnpj"_s, cnpj) +
               (im.isEmpty() ? QString() : el(t, u"InscricaoMunicipal"_s, im)) +
               el(t, u"CodigoMunicipio"_s, municipio.toHtmlEscaped()) +
               el(t, u"CodigoVerificacao"_s, c.CodVerificacao.trimmed().toHtmlEscaped())) +
        el(t, u"CodigoCancelamento"_s, c.CodCancelamento.trimmed().toHtmlEscaped()) +
        el(t, u"MotivoCancelamento"_s, c.MotCancelamento.trimmed().toHtmlEscaped()) + u"</"_s + t +
        u"InfPedidoCancelamento></"_s + p + u"Pedido></"_s + p + u"CancelarNfseEnvio>"_s;
}

bool TNFSeW_Publica::GerarXml()
{
    // The base class must run first, as everything below looks for elements it has created.
    TNFSeW_ABRASFv1::GerarXml();
    vx::dfe::TVIVoXmlNode *rps = Document().Root();
    vx::dfe::TVIVoXmlNode *inf = rps ? rps->Childrens().FindAnyNs(u"InfRps"_s) : nullptr;
    if (!inf)
        return true;
    // The added fields go inside the elements already there; if "Servico" or "Valores" is missing,
    // its fields are skipped and the rest goes on.
    if (vx::dfe::TVIVoXmlNode *servico = inf->Childrens().FindAnyNs(u"Servico"_s)) {
        if (vx::dfe::TVIVoXmlNode *valores = servico->Childrens().FindAnyNs(u"Valores"_s))
            vx::nfse::EscreverCampos(*this, *valores, ValoresPublica(), NFSe);
        vx::nfse::EscreverCampos(*this, *servico, ServicoPublica(), NFSe);
    }
    // The system's construction site replaces the layout's, after the
    // addressee, the property and the instalments.
    if (vx::dfe::TVIVoXmlNode *obra = inf->Childrens().FindAnyNs(u"ConstrucaoCivil"_s))
        inf->Childrens().Remove(obra);
    vx::nfse::EscreverCampos(*this, *inf, GruposFinaisPublica(Provider()), NFSe);
    // Eleven instalments raise the alert and ten do not; by this point all of them have been
    // written.
    if (NFSe.CondicaoPagamento.Parcelas.Count() > 10)
        AdicionarAlerta(u"#54"_s, u"Parcelas"_s, QString(),
                        u"Número de ocorrências maior que o máximo permitido - Máximo 10"_s);
    return true;
}

bool TNFSeR_Publica::LerXml()
{
    // The note's own data comes from the base class; if that fails the Publica groups are not
    // tried.
    if (!TNFSeR_ABRASFv1::LerXml())
        return false;
    // A returned note keeps its data in "InfNfse" and an RPS in "InfRps"; the tables apply alike
    // below both. Without that element the base class's result stands.
    const vx::dfe::TVIVoXmlNode *inf =
        vx::dfe::FindInTreeAnyNs(Document().Root(), tpXML == TtpXML::txmlNFSe ? u"InfNfse"_s : u"InfRps"_s);
    if (!inf)
        return true;
    if (const vx::dfe::TVIVoXmlNode *servico = inf->Childrens().FindAnyNs(u"Servico"_s)) {
        LerCampos(*servico, ServicoPublica(), NFSe);
        if (const vx::dfe::TVIVoXmlNode *valores = servico->Childrens().FindAnyNs(u"Valores"_s))
            LerCampos(*valores, ValoresPublica(), NFSe);
    }
    // The final groups sit directly below inf, so they are read even when there is no "Servico".
    LerCampos(*inf, GruposFinaisPublica(Provider()), NFSe);
    return true;
}

} // namespace vx::nfse
