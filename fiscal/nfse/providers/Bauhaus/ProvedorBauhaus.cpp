/*
 * Exchanges JSON with a city's REST service, using one field table to map its documents to and
 * from the note model. EscreverRps walks the table to write an RPS; LerDocumento walks it to read
 * an RPS or a returned note, and completarLeitura then derives what the table cannot give.
 * Sending, cancelling and replacing validate their input before a request is made. Their replies,
 * like those of the queries, pass through tratar, which looks for errors before a callback takes
 * the fields. A query also loads and saves the note, switching the shared note format for a moment
 * to store its XML.
 */
#include "fiscal/nfse/providers/Bauhaus/ProvedorBauhaus.h"

#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "core/net/OrderedJson.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TransporteNacionalNFSe.h"
#include "fiscal/nfse/providers/comum/CompletarNotaDevolvida.h"
#include "fiscal/nfse/providers/comum/DocumentoJson.h"
#include "fiscal/nfse/providers/comum/InteiroDoTexto.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteRestDaCidade.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace vx::nfse {

namespace {

// Builds a table field that is a number in the JSON and text in the model. Writing drops leading
// zeros, so "0107" goes out as 107. Both functions are captured by value because the field
// outlives this call.
CampoJson inteiroDe(const QString &chave, std::function<QString(const TNFSe &)> valor,
                    std::function<void(TNFSe &, const QString &)> gravar)
{
    CampoJson c;
    c.chave = chave;
    c.valor = [valor](const TNFSe &n) { return QJsonValue(InteiroOuZero(valor(n))); };
    // A city that answers the number as text keeps its leading zeros ("0107").
    c.gravar = [gravar](TNFSe &n, const QJsonValue &v) {
        // toInteger gives 0 for a value that is not a whole number, which is then stored as "0".
        gravar(n, v.isString() ? v.toString().trimmed() : QString::number(v.toInteger()));
    };
    return c;
}

// A document number of the reply as digits, left-padded with zeros to its
// size and cut to it when longer.
QString documentoLido(const QString &texto, int tamanho)
{
    // With size 14, "191" becomes "00000000000191". Empty text becomes all zeros, so callers that
    // must tell an absent document apart check for the key first.
    return vx::TextFold::digitsOnly(texto).rightJustified(tamanho, u'0').left(tamanho);
}

// An address and contact of the reply into the model's.
void lerEndereco(const QJsonObject &o, TEndereco &e, TContato &c)
{
    // A missing group leaves the model as it was; a group that is present overwrites its fields,
    // and a key missing inside it empties that field, except the CEP.
    if (o.value(u"Endereco"_s).isObject()) {
        const QJsonObject a = o.value(u"Endereco"_s).toObject();
        e.Endereco = a.value(u"Logradouro"_s).toString();
        // Going through QVariant accepts the value as number or text; QJsonValue's own toString
        // would give an empty string for a number.
        e.Numero = a.value(u"Numero"_s).toVariant().toString();
        e.Complemento = a.value(u"Complemento"_s).toString();
        e.Bairro = a.value(u"Bairro"_s).toString();
        e.CodigoMunicipio = a.value(u"Municipio"_s).toVariant().toString();
        // A CEP sent as a number has lost its leading zero: 1310100 becomes "01310100". The check
        // for the key keeps an absent CEP from turning into eight zeros.
        if (!a.value(u"Cep"_s).isUndefined())
            e.CEP = a.value(u"Cep"_s).toVariant().toString().rightJustified(8, u'0');
    }
    if (o.value(u"Contato"_s).isObject()) {
        const QJsonObject k = o.value(u"Contato"_s).toObject();
        c.Telefone = k.value(u"Telefone"_s).toVariant().toString();
        c.Email = k.value(u"Email"_s).toString();
    }
}

// What the reading derives beyond the field table: the issuer of a returned
// note, the taker's document and kind by its "TipoPessoa" and city, the
// series and competence of the note, and the totals.
void completarLeitura(const QJsonObject &o, TNFSe &n, bool notaDaPrefeitura)
{
    // Only a returned note brings these groups; for an RPS the issuer and competence stay as the
    // table and the caller left them.
    if (notaDaPrefeitura) {
        const QJsonObject rps = o.value(u"Rps"_s).toObject();
        if (rps.contains(u"Serie"_s))
            n.SeriePrestacao = rps.value(u"Serie"_s).toVariant().toString();
        // The first ten characters are the date, so a time after it is ignored and the competence
        // falls at midnight.
        if (o.contains(u"Competencia"_s))
            n.Competencia = QDateTime(QDate::fromString(o.value(u"Competencia"_s).toString().left(10), Qt::ISODate), QTime(0, 0));
        if (o.value(u"Prestador"_s).isObject()) {
            const QJsonObject p = o.value(u"Prestador"_s).toObject();
            n.Prestador.RazaoSocial = p.value(u"RazaoSocial"_s).toString();
            n.Prestador.NomeFantasia = p.value(u"NomeFantasia"_s).toString();
            if (p.contains(u"Cnpj"_s))
                n.Prestador.IdentificacaoPrestador.CpfCnpj = documentoLido(p.value(u"Cnpj"_s).toVariant().toString(), 14);
            n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = p.value(u"InscricaoMunicipal"_s).toVariant().toString();
            lerEndereco(p, n.Prestador.Endereco, n.Prestador.Contato);
        }
    }
    if (o.value(u"Tomador"_s).isObject()) {
        const QJsonObject t = o.value(u"Tomador"_s).toObject();
        TIdentificacao &x = n.Tomador.IdentificacaoTomador;
        if (t.contains(u"NomeFantasia"_s))
            n.Tomador.NomeFantasia = t.value(u"NomeFantasia"_s).toString();
        // This runs after the table and replaces the document and kind it stored, except for "E",
        // where both stay. The kind may come as a letter or as a number.
        const QString tipo = t.value(u"TipoPessoa"_s).toVariant().toString().trimmed();
        const QString documento = t.value(u"NrDocumento"_s).toVariant().toString();
        // A taker abroad keeps its document as it came.
        if (tipo == u"J"_s || tipo == u"2"_s) {
            x.CpfCnpj = documentoLido(documento, 14);
            // Of another city only when both cities are known: an RPS names
            // no city of its issuer.
            const QString cidade = n.Tomador.Endereco.CodigoMunicipio.trimmed();
            // The issuer's city must already be in the note when this runs. A taker in 3550308
            // with an issuer in 3304557 is a company from outside; with either code empty it
            // counts as local.
            const QString doEmissor = n.Prestador.Endereco.CodigoMunicipio.trimmed();
            x.Tipo = !cidade.isEmpty() && !doEmissor.isEmpty() && cidade != doEmissor
                         ? TTipoPessoa::tpPJforaMunicipio
                         : TTipoPessoa::tpPJdoMunicipio;
        } else if (tipo != u"E"_s) {
            x.CpfCnpj = documentoLido(documento, 11);
            x.Tipo = TTipoPessoa::tpPF;
        }
    }
    TValores &v = n.Servico.Valores;
    // The totals come from amounts the table has just read, so this must stay after LerJson.
    // Services of 1000 with discounts of 50 and 20 give a note total of 930; PIS 6.50 and COFINS
    // 30 alone give federal retentions of 36.50.
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
}

} // namespace

TVIVoNFSeProviderBauhaus::TVIVoNFSeProviderBauhaus(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorRestJson(c, ssl, d, DefinicaoPadrao())
{
    // What is sent, received and stored is JSON. lerConsulta changes FormatoArqNota for one file
    // and has to bring it back to this value.
    ConfigGeral().FormatoArqEnvio = ConfigGeral().FormatoArqRetorno = ConfigGeral().FormatoArqRecibo =
        ConfigGeral().FormatoArqNota = TFormatoArq::tfaJson;
}

QString TVIVoNFSeProviderBauhaus::DefinicaoPadrao()
{
    // Called while the base class is still being constructed, so it must not use members of the
    // object.
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderBauhaus"));
}

void TVIVoNFSeProviderBauhaus::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderBauhaus>(u"TVIVoNFSeProviderBauhaus"_s);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderBauhaus::CriarTransporte()
{
    // Set on the SSL object the provider holds, before the transport is built.
    m_ssl.UseCertificateHTTP = false;
    // The system reads the body in Windows-1252; an empty reply is a failure.
    TransporteRestDaCidade::Forma forma;
    // The conversion is the transport's last step on the body, so the code that builds messages
    // works with Unicode throughout.
    forma.corpo = [](const QString &m) { return ParaWindows1252(m); };
    forma.exigirConteudo = true;
    return TransporteJson(std::move(forma));
}

// One table serves both directions: each entry pairs a JSON key with a function that takes the
// value from the note and one that stores it, and groups keep their entries in filhos. LerNotaJson
// relies on DadosNota being the first entry and applies its children to DadosNfse as well, so a
// key changed here changes the RPS sent and the reading of returned notes.
TabelaJson TVIVoNFSeProviderBauhaus::TabelaDaNota()
{
    using N = TNFSe;
    CampoJson natureza;
    natureza.chave = u"NaturezaOperacao"_s;
    natureza.valor = [](const N &n) { return QJsonValue(InteiroOuZero(NaturezaOperacaoToStr(n.NaturezaOperacao))); };
    natureza.gravar = [](N &n, const QJsonValue &v) {
        bool ok = false;
        // A code the conversion does not know leaves the note's nature as it was.
        const TnfseNaturezaOperacao x = StrToNaturezaOperacao(ok, QString::number(v.toInteger()));
        if (ok)
            n.NaturezaOperacao = x;
    };
    CampoJson servicos;
    servicos.chave = u"Servicos"_s;
    // The items form an array of objects, so this field supplies finished JSON instead of a single
    // value.
    servicos.bruto = [](const N &n) {
        QList<QByteArray> itens;
        for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
            const auto &it = n.Servico.ItemServico.Items(i);
            vx::OrderedJson o;
            o.add(u"Unidade"_s, it.Unidade)
                .add(u"Quantidade"_s, NumeroJson(it.Quantidade))
                .add(u"Descricao"_s, it.Descricao)
                .add(u"ValorUnitario"_s, NumeroJson(it.ValorUnitario));
            itens << o.toJson();
        }
        return vx::OrderedJson::array(itens);
    };
    // Items are appended to those the note already has, so reading twice into the same note would
    // repeat them.
    servicos.gravar = [](N &n, const QJsonValue &v) {
        for (const QJsonValue &e : v.toArray()) {
            const QJsonObject o = e.toObject();
            auto &it = n.Servico.ItemServico.New();
            it.Unidade = o.value(u"Unidade"_s).toString();
            it.Descricao = o.value(u"Descricao"_s).toString();
            it.Quantidade = DecimalDoJson(o.value(u"Quantidade"_s));
            it.ValorUnitario = DecimalDoJson(o.value(u"ValorUnitario"_s));
            // The document has no total per item, so it is derived: 2 units at 150 give 300.
            it.ValorTotal = it.ValorUnitario * it.Quantidade;
        }
    };
    CampoJson valorOutras;
    // Goes out as 0 and has no storing function, so nothing of it reaches the note on reading.
    valorOutras.chave = u"ValorOutrasDeducoes"_s;
    valorOutras.valor = [](const N &) { return QJsonValue(0); };
    CampoJson credito;
    credito.chave = u"ValorCredito"_s;
    credito.valor = [](const N &n) { return NumeroJson(n.ValorCredito); };
    credito.gravar = [](N &n, const QJsonValue &v) { n.ValorCredito = DecimalDoJson(v); };
    // ValorTotalNota and ValorLiquidoNota are both written from ValorLiquidoNfse. Only the second
    // may be stored on reading: with a total of 1000 and a net value of 950 the note must keep
    // 950, whatever the order of the keys, so the total loses its storing function.
    CampoJson total = JsonValor(u"ValorTotalNota"_s, &TValores::ValorLiquidoNfse);
    total.gravar = nullptr;
    CampoJson liquido = JsonValor(u"ValorLiquidoNota"_s, &TValores::ValorLiquidoNfse);
    CampoJson tipoRps;
    tipoRps.chave = u"Tipo"_s;
    tipoRps.valor = [](const N &) { return QJsonValue(1); };
    return {JsonObjeto(
        u"DadosNota"_s,
        {inteiroDe(u"MunicipioPrestacao"_s, [](const N &n) { return n.Servico.CodigoMunicipio; },
                   [](N &n, const QString &v) { n.Servico.CodigoMunicipio = v; }),
         natureza,
         JsonTexto(u"IssRetido"_s,
               [](const N &n) { return n.Servico.Valores.IssRetido == TnfseSituacaoTributaria::stRetencao ? u"S"_s : u"N"_s; },
               [](N &n, const QString &v) {
                   // Only "N" reads as not withheld; other text counts as withheld. Writing goes
                   // the other way round, with "S" for stRetencao alone.
                   n.Servico.Valores.IssRetido =
                       v == u"N"_s ? TnfseSituacaoTributaria::stNormal : TnfseSituacaoTributaria::stRetencao;
               }),
         JsonTexto(u"Observacoes"_s, [](const N &n) { return n.OutrasInformacoes; },
               [](N &n, const QString &v) { n.OutrasInformacoes = v; }),
         JsonObjeto(u"Atividade"_s,
                {inteiroDe(u"Codigo"_s, [](const N &n) { return n.Servico.CodigoTributacaoMunicipio; },
                           [](N &n, const QString &v) { n.Servico.CodigoTributacaoMunicipio = v; }),
                 JsonTexto(u"CodigoCnae"_s, [](const N &n) { return n.Servico.CodigoCnae; },
                       [](N &n, const QString &v) { n.Servico.CodigoCnae = v; }),
                 JsonTexto(u"CodigoLc116"_s, [](const N &n) { return n.Servico.ItemListaServico; },
                       [](N &n, const QString &v) { n.Servico.ItemListaServico = v; })}),
         JsonObjeto(u"Prestador"_s,
                {JsonTexto(u"InscricaoMunicipal"_s,
                       [](const N &n) { return vx::TextFold::digitsOnly(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal); },
                       [](N &n, const QString &v) { n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = v; })}),
         JsonObjeto(u"Tomador"_s,
                {JsonTexto(u"TipoPessoa"_s,
                       [](const N &n) {
                           // Companies inside and outside the city both go out as "J"; the
                           // document does not tell them apart.
                           const TTipoPessoa t = n.Tomador.IdentificacaoTomador.Tipo;
                           return t == TTipoPessoa::tpPF ? u"F"_s : t == TTipoPessoa::tpPJforaPais ? u"E"_s : u"J"_s;
                       },
                       [](N &n, const QString &v) {
                           // A company is first taken as local. completarLeitura corrects that
                           // once the cities of taker and issuer can be compared.
                           n.Tomador.IdentificacaoTomador.Tipo = v == u"F"_s   ? TTipoPessoa::tpPF
                                                                 : v == u"E"_s ? TTipoPessoa::tpPJforaPais
                                                                               : TTipoPessoa::tpPJdoMunicipio;
                       }),
                 JsonTexto(u"NrDocumento"_s, [](const N &n) { return n.Tomador.IdentificacaoTomador.CpfCnpj; },
                       [](N &n, const QString &v) { n.Tomador.IdentificacaoTomador.CpfCnpj = v; }),
                 JsonTexto(u"RazaoSocial"_s, [](const N &n) { return n.Tomador.RazaoSocial; },
                       [](N &n, const QString &v) { n.Tomador.RazaoSocial = v; }),
                 JsonObjeto(u"Endereco"_s,
                        {JsonTexto(u"Logradouro"_s, [](const N &n) { return n.Tomador.Endereco.Endereco; },
                               [](N &n, const QString &v) { n.Tomador.Endereco.Endereco = v; }),
                         JsonTexto(u"Numero"_s, [](const N &n) { return n.Tomador.Endereco.Numero; },
                               [](N &n, const QString &v) { n.Tomador.Endereco.Numero = v; }),
                         JsonTexto(u"Complemento"_s, [](const N &n) { return n.Tomador.Endereco.Complemento; },
                               [](N &n, const QString &v) { n.Tomador.Endereco.Complemento = v; }),
                         JsonTexto(u"Bairro"_s, [](const N &n) { return n.Tomador.Endereco.Bairro; },
                               [](N &n, const QString &v) { n.Tomador.Endereco.Bairro = v; }),
                         inteiroDe(u"Municipio"_s, [](const N &n) { return n.Tomador.Endereco.CodigoMunicipio; },
                                   [](N &n, const QString &v) { n.Tomador.Endereco.CodigoMunicipio = v; }),
                         inteiroDe(u"Cep"_s, [](const N &n) { return vx::TextFold::digitsOnly(n.Tomador.Endereco.CEP); },
                                   [](N &n, const QString &v) { n.Tomador.Endereco.CEP = v.rightJustified(8, u'0'); })}),
                 JsonObjeto(u"Contato"_s,
                        {JsonTexto(u"Telefone"_s, [](const N &n) { return n.Tomador.Contato.Telefone; },
                               [](N &n, const QString &v) { n.Tomador.Contato.Telefone = v; }),
                         JsonTexto(u"Email"_s, [](const N &n) { return n.Tomador.Contato.Email; },
                               [](N &n, const QString &v) { n.Tomador.Contato.Email = v; })})}),
         JsonObjeto(u"Rps"_s,
                {inteiroDe(u"Numero"_s, [](const N &n) { return n.IdentificacaoRps.Numero; },
                           [](N &n, const QString &v) { n.IdentificacaoRps.Numero = v; }),
                 inteiroDe(u"Serie"_s, [](const N &n) { return n.IdentificacaoRps.Serie; },
                           [](N &n, const QString &v) { n.IdentificacaoRps.Serie = v; }),
                 tipoRps,
                 JsonTexto(u"DataEmissao"_s,
                       [](const N &n) {
                           // 30 December 1899 is day zero of serial dates, so a date up to then
                           // counts as not filled in and goes out as empty text.
                           return n.DataEmissao.isValid() && n.DataEmissao.date() > QDate(1899, 12, 30)
                                      ? n.DataEmissao.toString(u"yyyy-MM-dd"_s)
                                      : QString();
                       },
                       [](N &n, const QString &v) {
                           // Sets both dates from the RPS. For a returned note LerNotaJson puts
                           // the city's issue date back into DataEmissao afterwards.
                           n.DataEmissaoRps = n.DataEmissao = QDateTime(QDate::fromString(v.left(10), Qt::ISODate), QTime(0, 0));
                       })}),
         servicos,
         JsonObjeto(u"Valores"_s,
                {JsonValor(u"ValorServicos"_s, &TValores::ValorServicos), JsonValor(u"ValorDeducoes"_s, &TValores::ValorDeducoes),
                 valorOutras, JsonValor(u"ValorPis"_s, &TValores::ValorPis), JsonValor(u"ValorCofins"_s, &TValores::ValorCofins),
                 JsonValor(u"ValorInss"_s, &TValores::ValorInss), JsonValor(u"ValorIr"_s, &TValores::ValorIr),
                 JsonValor(u"ValorCsll"_s, &TValores::ValorCsll), JsonValor(u"OutrasRetencoes"_s, &TValores::OutrasRetencoes),
                 JsonValor(u"DescontoIncondicionado"_s, &TValores::DescontoIncondicionado),
                 JsonValor(u"DescontoCondicionado"_s, &TValores::DescontoCondicionado),
                 JsonValor(u"BaseCalculo"_s, &TValores::BaseCalculo), JsonValor(u"Aliquota"_s, &TValores::Aliquota),
                 JsonValor(u"ValorIss"_s, &TValores::ValorIss), liquido,
                 JsonValor(u"ValorTotalTributos"_s, &TValores::ValorTotalTributos), credito, total})})};
}

bool TVIVoNFSeProviderBauhaus::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &)
{
    // The parameter is called xml but receives JSON. The list of messages is left untouched, and
    // the result is true in every case.
    xml = QString::fromUtf8(EscreverJson(TabelaDaNota(), nfse));
    return true;
}

bool TVIVoNFSeProviderBauhaus::LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                                          TImpressaoDaNota &)
{
    // Text that is not a JSON object raises an exception, while an object of an unknown kind makes
    // the method return false; callers must handle both.
    const QJsonDocument d = DocumentoJsonDaNota(xml);
    if (!d.isObject())
        throw EVIVoNFSeException(u"Documento JSON inválido: não é um objeto."_s);
    // Filled before the kind is known, so the caller gets the text back even when the result is
    // false.
    xmlTratado = xml;
    if (!LerNotaJson(d.object(), nfse, tipo))
        return false;
    // An RPS names its activity's code of the list: its description from the services table.
    if (tipo == TtpXML::txmlRPS)
        CompletarNotaDevolvida(*this, nfse, {.itensDaDiscriminacao = false, .link = false});
    return true;
}

bool TVIVoNFSeProviderBauhaus::LerNotaJson(const QJsonObject &raiz, TNFSe &nfse, TtpXML &tipo)
{
    // The kind from the top key, never from a word in a value; the letters
    // the city sends are kept as they are.
    if (raiz.contains(u"DadosNfse"_s)) {
        tipo = TtpXML::txmlNFSe;
        const QJsonObject o = raiz.value(u"DadosNfse"_s).toObject();
        nfse.Numero = o.value(u"NumeroNfse"_s).toVariant().toString();
        nfse.CodigoVerificacao = o.value(u"CodigoValidacao"_s).toVariant().toString();
        // The link arrives escaped as in XML, so its ampersands are restored before it is stored.
        nfse.Link = o.value(u"LinkNfse"_s).toString().replace(u"&amp;"_s, u"&"_s);
        nfse.DataEmissao = QDateTime::fromString(o.value(u"DataEmissao"_s).toString(), Qt::ISODate);
        if (o.contains(u"Cancelamento"_s)) {
            nfse.Situacao = o.value(u"SituacaoNfse"_s).toVariant().toString().toInt();
            if (nfse.Situacao == -8)
                nfse.SituacaoNfse = TStatusNFSe::snNormal;
            else if (nfse.Situacao == -2) {
                nfse.SituacaoNfse = TStatusNFSe::snCancelado;
                nfse.MotivoCancelamento = o.value(u"Motivo"_s).toString();
            }
        }
        // The issuer first: the taker's kind compares its city with the issuer's.
        if (o.value(u"Prestador"_s).isObject()) {
            const QJsonObject p = o.value(u"Prestador"_s).toObject();
            // Only the address is needed at this point, so the contact goes into a throwaway
            // object; completarLeitura reads both again for the note.
            TContato contato;
            lerEndereco(p, nfse.Prestador.Endereco, contato);
        }
        // A returned note has the fields of DadosNota directly inside DadosNfse, so the children
        // of the table's first entry are applied without their parent.
        TabelaJson t = TabelaDaNota().front().filhos;
        // The RPS's date is the RPS's: the note keeps the date the city
        // issued it on.
        const QDateTime emitida = nfse.DataEmissao;
        LerJson(o, t, nfse);
        // When the city's date could not be read, the date of the RPS stays.
        if (emitida.isValid())
            nfse.DataEmissao = emitida;
        completarLeitura(o, nfse, true);
        return true;
    }
    // With neither key the document is not recognised, and neither the note nor tipo has been
    // changed.
    if (!raiz.contains(u"DadosNota"_s))
        return false;
    tipo = TtpXML::txmlRPS;
    // Here the whole root is passed, because the table's first entry looks for DadosNota itself.
    LerJson(raiz, TabelaDaNota(), nfse);
    completarLeitura(raiz.value(u"DadosNota"_s).toObject(), nfse, false);
    return true;
}

void TVIVoNFSeProviderBauhaus::PrepararEmitir(TNFSeEmiteResponse &r)
{
    // Numbers the document carries as numbers: a letter would go out as 0.
    TNotasFiscais &notas = NotasOuFalha();
    // Every note is checked before the send is prepared; the first invalid value ends the method
    // with its error, so no part of the batch goes ahead.
    for (int i = 0; i < notas.Count(); ++i) {
        const TNFSe &n = notas.Items(i).NFSe();
        const QString rps = n.IdentificacaoRps.Numero.trimmed();
        if (rps.isEmpty()) {
            r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
            return;
        }
        // Removing the non-digits must change nothing: "12A" becomes "12", differs from the
        // original and is refused.
        if (vx::TextFold::digitsOnly(rps) != rps) {
            r.Erro(u"X102"_s, u"Número do RPS deve ser um número inteiro: \"%1\"."_s.arg(rps));
            return;
        }
        const QString serie = n.IdentificacaoRps.Serie.trimmed();
        // Unlike the number, an empty series passes this comparison.
        if (vx::TextFold::digitsOnly(serie) != serie) {
            r.Erro(u"X103"_s, u"Série do RPS deve ser um número inteiro: \"%1\"."_s.arg(serie));
            return;
        }
        // The cities of the service and of the taker follow the same rule, and an empty code
        // passes.
        for (const QString &cidade : {n.Servico.CodigoMunicipio.trimmed(), n.Tomador.Endereco.CodigoMunicipio.trimmed()})
            if (vx::TextFold::digitsOnly(cidade) != cidade) {
                r.Erro(u"X136"_s, u"Código do município deve ser um número inteiro: \"%1\"."_s.arg(cidade));
                return;
            }
    }
    // The verb is set before the base prepares the message, and only once all notes have passed.
    Pedir("POST");
    TVIVoNFSeProviderProprio::PrepararEmitir(r);
}

// The common path of all replies: an empty one is an error, otherwise the JSON is parsed, the
// city's errors are collected, and ler runs only when there are none. Exceptions from the parsing
// or from ler end here as X999, so a callback may throw instead of reporting a failure itself.
void TVIVoNFSeProviderBauhaus::tratar(TNFSeWebserviceResponse &r, const std::function<void(const QJsonObject &)> &ler)
{
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        r.Sucesso = false;
        return;
    }
    try {
        QJsonParseError erro;
        const QJsonDocument d = QJsonDocument::fromJson(TratarRetornoJson(r.ArquivoRetorno).toUtf8(), &erro);
        // Invalid JSON and valid JSON of another shape, such as an array, both stop here, since
        // the callbacks read named keys.
        if (!d.isObject())
            throw EVIVoNFSeException(u"a resposta não é um objeto JSON ("_s + erro.errorString() + u")."_s);
        LerMensagemErroJson(d.object(), r);
        // Set before ler runs, from the errors known so far.
        r.Sucesso = r.Erros.isEmpty();
        if (r.Sucesso)
            ler(d.object());
    } catch (const std::exception &e) {
        r.Sucesso = false;
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
    }
    // Checked again because ler can add errors of its own, as lerConsulta does with X203.
    if (!r.Erros.isEmpty())
        r.Sucesso = false;
}

void TVIVoNFSeProviderBauhaus::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    tratar(r, [&](const QJsonObject &raiz) {
        // A reply without this group keeps the result of the error check and brings no number.
        if (!raiz.value(u"DadosNfse"_s).isObject())
            return;
        const QJsonObject d = raiz.value(u"DadosNfse"_s).toObject();
        r.NumeroNota = d.value(u"Numero"_s).toVariant().toString();
        // Done inside the callback, so that an error added here is still seen by the last check in
        // tratar.
        if (DoAmbienteDeTeste(d.value(u"Mensagem"_s).toString()))
            RecusarAmbienteDeTeste(r, d.value(u"Mensagem"_s).toString());
    });
}

// Copies the reply's fields to the response, loads the note into the collection and saves it as
// JSON, then stores the unpacked XML when the reply has one. It runs as a callback of tratar,
// which turns its exceptions into errors of the response.
void TVIVoNFSeProviderBauhaus::lerConsulta(TNFSeWebserviceResponse &r, const QJsonObject &raiz)
{
    const QJsonObject d = raiz.value(u"DadosNfse"_s).toObject();
    // A missing group and an empty one look the same here, and both mean that no note was found.
    if (d.isEmpty()) {
        r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        return;
    }
    const QJsonObject p = d.value(u"Rps"_s).toObject();
    const QString rps = p.value(u"Numero"_s).toVariant().toString();
    r.NumeroNota = d.value(u"NumeroNfse"_s).toVariant().toString();
    r.SerieNota = p.value(u"Serie"_s).toVariant().toString();
    r.Data = QDateTime::fromString(d.value(u"DataEmissao"_s).toString(), Qt::ISODate);
    r.Link = d.value(u"LinkNfse"_s).toString().replace(u"&amp;"_s, u"&"_s);
    // The city's validation code is handed on as the protocol, and the RPS number below as the
    // batch number.
    r.Protocolo = d.value(u"CodigoValidacao"_s).toVariant().toString();
    r.Situacao = d.value(u"SituacaoNfse"_s).toVariant().toString();
    r.NumeroLote = rps;
    if (r.Situacao == u"2"_s) {
        r.DescSituacao = u"Cancelada"_s;
        r.DataCanc = QDateTime::fromString(d.value(u"Cancelamento"_s).toObject().value(u"Data"_s).toString(), Qt::ISODate);
    } else {
        r.DescSituacao = u"Normal"_s;
    }
    TNotasFiscais &notas = NotasOuFalha();
    // A loaded RPS may not know its NFS-e number yet, so it is sought by the RPS number first; the
    // note's number serves only when the reply names no RPS.
    TNotaFiscal *alvo = rps.isEmpty() ? notas.FindByNFSe(r.NumeroNota) : notas.FindByRps(rps);
    // The whole root is passed, not just d, because LerNotaJson recognises a returned note by its
    // top key.
    TNotaFiscal &nota = CarregarXmlNfse(alvo, QString::fromUtf8(QJsonDocument(raiz).toJson(QJsonDocument::Compact)));
    SalvarXmlNfse(nota);
    const QString compactado = d.value(u"XmlCompactado"_s).toString();
    // Without packed XML the saved JSON is all there is to store, and the query still succeeds.
    if (compactado.isEmpty())
        return;
    // The unpacked XML goes beside the note's JSON under the same key, long
    // or short as the files are named.
    TNFSe daChave;
    // GetNumID takes a note, so a bare one is filled with the values of this reply. The issuer's
    // document comes from the loaded note, where the reading has already brought it to its full
    // size.
    daChave.Numero = r.NumeroNota;
    daChave.SeriePrestacao = r.SerieNota;
    daChave.DataEmissao = r.Data;
    daChave.Prestador.IdentificacaoPrestador.CpfCnpj = nota.NFSe().Prestador.IdentificacaoPrestador.CpfCnpj;
    const QString chave = notas.VIVoNFSe().GetNumID(daChave);
    const QString xml = vx::dfe::RemoverEspacosEntreTags(TransporteNacionalNFSe::Desempacotar(compactado));
    // Cuts out the ComplNfse element with or without a namespace prefix. The class after the name
    // keeps longer names from matching, the dot also crosses line breaks, and the greedy middle
    // runs to the last closing tag. Being static, the expression is compiled once.
    static const QRegularExpression compl_(u"<(?:\\w+:)?ComplNfse[\\s>].*</(?:\\w+:)?ComplNfse>"_s,
                                           QRegularExpression::DotMatchesEverythingOption);
    const QString documento = compl_.match(xml).captured(0);
    // By now the note is loaded and its JSON saved; the error marks the response as failed but
    // undoes neither.
    if (documento.isEmpty()) {
        r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        return;
    }
    // The parsed document is not used further: parsing comes before the saving so that malformed
    // XML raises its exception before a file is written.
    vx::dfe::TVIVoXmlDocument verificar;
    verificar.LoadFromXml(documento);
    // The note format is a setting shared by the whole provider, so it is XML only while this one
    // file is saved. Both ways out restore JSON; otherwise the notes that follow would be saved
    // under the wrong format.
    ConfigGeral().FormatoArqNota = TFormatoArq::tfaXml;
    try {
        SalvarArquivoNfse(chave, documento.toUtf8());
    } catch (...) {
        ConfigGeral().FormatoArqNota = TFormatoArq::tfaJson;
        throw;
    }
    ConfigGeral().FormatoArqNota = TFormatoArq::tfaJson;
}

void TVIVoNFSeProviderBauhaus::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    tratar(r, [&](const QJsonObject &raiz) { lerConsulta(r, raiz); });
}

void TVIVoNFSeProviderBauhaus::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r)
{
    tratar(r, [&](const QJsonObject &raiz) {
        // A query that asks for another kind of return is only checked for errors; no note is
        // loaded.
        if (r.InfConsultaNFSe.tpRetorno == TtpRetorno::trXml)
            lerConsulta(r, raiz);
    });
}

void TVIVoNFSeProviderBauhaus::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) { pedirCancelamento(r, false); }

void TVIVoNFSeProviderBauhaus::PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse &r) { pedirCancelamento(r, true); }

// Cancelling and replacing send the same document, and a replacement adds the number of the new
// note. The checks form one chain, so only the first missing item is reported.
void TVIVoNFSeProviderBauhaus::pedirCancelamento(TNFSeCancelaNFSeResponse &r, bool substituicao)
{
    // The note cancelled, for a replacement the one that replaces it, and
    // the reason, checked before anything goes out.
    const TInfCancelamento &c = r.InfCancelamento;
    if (c.NumeroNFSe.isEmpty())
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
    else if (substituicao && c.NumeroNFSeSubst.isEmpty())
        r.Erro(u"X135"_s, u"Número da NFSe Substituta não informado."_s);
    else if (c.MotCancelamento.isEmpty())
        r.Erro(u"X110"_s, u"Motivo do Cancelamento não informado."_s);
    // Errors already in the response before this call also stop the request.
    if (!r.Erros.isEmpty())
        return;
    vx::OrderedJson motivo, prestador, dados, raiz;
    motivo.add(u"Motivo"_s, c.MotCancelamento);
    // Punctuation is removed before the conversion: "12.345-6" goes out as 123456.
    prestador.add(u"InscricaoMunicipal"_s, InteiroOuZero(vx::TextFold::digitsOnly(Configuracoes().Geral().Emitente.InscMun)));
    dados.add(u"Numero"_s, InteiroOuZero(c.NumeroNFSe));
    if (substituicao)
        dados.add(u"Substituta"_s, InteiroOuZero(c.NumeroNFSeSubst));
    // The inner objects are already JSON text, so they are added raw; a plain add would write them
    // as quoted strings. Replacing note 45 by 46 gives a DadosNota with Numero 45, Substituta 46,
    // Cancelamento and Prestador.
    dados.addRaw(u"Cancelamento"_s, motivo.toJson()).addRaw(u"Prestador"_s, prestador.toJson());
    raiz.addRaw(u"DadosNota"_s, dados.toJson());
    r.ArquivoEnvio = QString::fromUtf8(raiz.toJson());
    // Reached only with a complete document.
    Pedir("POST");
}

void TVIVoNFSeProviderBauhaus::TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse &r)
{
    // The reply to a replacement is read for the same fields as that of a cancellation: the number
    // and the date of cancelling.
    TratarRetornoCancelaNFSe(r);
}

void TVIVoNFSeProviderBauhaus::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    tratar(r, [&](const QJsonObject &raiz) {
        if (!raiz.value(u"DadosNfse"_s).isObject())
            return;
        const QJsonObject d = raiz.value(u"DadosNfse"_s).toObject();
        r.NumeroNota = d.value(u"Numero"_s).toVariant().toString();
        // A missing or unreadable date leaves DataCanc invalid without making the cancellation
        // fail.
        r.DataCanc = QDateTime::fromString(d.value(u"DataCancelamento"_s).toString(), Qt::ISODate);
    });
}

} // namespace vx::nfse
