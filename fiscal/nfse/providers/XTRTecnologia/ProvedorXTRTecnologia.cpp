/*
 * Exchanges notes as JSON: a request is one flat object, while notes come back nested under
 * DadosNfse or DadosNota. TabelaDoPedido drives both the writing of the request and its reading
 * back, so a changed row changes both directions. Sending and cancelling check their input first
 * and choose POST only once it holds. The replies pass through lerResposta, which reports failures
 * in the response's Erros and not by its return value; the handlers test that list after it and
 * derive Sucesso from it as their last step. Both queries share lerNota.
 */
#include "fiscal/nfse/providers/XTRTecnologia/ProvedorXTRTecnologia.h"

#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "core/net/OrderedJson.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TransporteNFSe.h"
#include "fiscal/nfse/core/LeitorNFSe.h"
#include "fiscal/nfse/providers/comum/CompletarNotaDevolvida.h"
#include "fiscal/nfse/providers/comum/DocumentoJson.h"
#include "fiscal/nfse/providers/comum/InteiroDoTexto.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteRestDaCidade.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace vx::nfse {

namespace {

// Builds a text row from a single accessor that returns a reference to the field, used for reading
// and for writing. The const_cast only lets a const note go through that accessor, so the accessor
// must do nothing but return the reference.
CampoJson texto(const QString &chave, QString &(*campo)(TNFSe &))
{
    return JsonTexto(
        chave, [campo](const TNFSe &n) { return campo(const_cast<TNFSe &>(n)); }, [campo](TNFSe &n, const QString &v) { campo(n) = v; });
}

// Builds a whole-number row. Without `gravar` the row is written only: reading the key back is
// accepted and changes nothing in the note.
CampoJson inteiro(const QString &chave, std::function<qint64(const TNFSe &)> valor, std::function<void(TNFSe &, qint64)> gravar = {})
{
    CampoJson c;
    c.chave = chave;
    c.valor = [valor](const TNFSe &n) { return QJsonValue(valor(n)); };
    c.gravar = [gravar](TNFSe &n, const QJsonValue &v) {
        if (gravar)
            gravar(n, v.toInteger());
    };
    return c;
}

// Going through QVariant makes the number 123 and the text "123" read alike; an absent key or a
// null gives an empty string.
QString texto(const QJsonObject &o, const QString &k) { return o.value(k).toVariant().toString().trimmed(); }

Decimal decimal(const QJsonObject &o, const QString &k) { return DecimalDoJson(o.value(k)); }

// The address with its city named from the city table (its state too
// when the note gave none).
void lerEndereco(TVIVoNFSeXProvider &provedor, TNFSe &n, const QJsonObject &o, TEndereco &e)
{
    // Without an address in the JSON, the one the note already holds is kept whole instead of
    // being blanked field by field.
    if (!o.contains(u"Endereco"_s))
        return;
    const QJsonObject x = o.value(u"Endereco"_s).toObject();
    e.Endereco = texto(x, u"Logradouro"_s);
    e.Numero = texto(x, u"Numero"_s);
    e.Complemento = texto(x, u"Complemento"_s);
    e.Bairro = texto(x, u"Bairro"_s);
    // The code has to be in place before NomearMunicipio runs, since the city's name is looked up
    // from it.
    e.CodigoMunicipio = TNFSeRClass::NormatizarCodigoMunicipio(texto(x, u"Municipio"_s));
    NomearMunicipio(provedor, n, e);
    e.CEP = texto(x, u"Cep"_s);
}

void lerContato(const QJsonObject &o, TContato &c)
{
    if (!o.contains(u"Contato"_s))
        return;
    const QJsonObject x = o.value(u"Contato"_s).toObject();
    c.Telefone = texto(x, u"Telefone"_s);
    c.Email = texto(x, u"Email"_s);
}

} // namespace

TVIVoNFSeProviderXTRTecnologia::TVIVoNFSeProviderXTRTecnologia(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorRestJson(c, ssl, d, DefinicaoPadrao())
{
    // Set after the base constructor has run, so these values replace whatever it left in the
    // configuration.
    ConfigGeral().DetalharServico = true;
    ConfigGeral().Identificador.clear();
}

QString TVIVoNFSeProviderXTRTecnologia::DefinicaoPadrao()
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderXTRTecnologia"));
}

void TVIVoNFSeProviderXTRTecnologia::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderXTRTecnologia>(u"TVIVoNFSeProviderXTRTecnologia"_s);
}

// The two lists are the same mapping in opposite directions and must be changed together: the
// request is written through Texto and read back through Valor, so a pair present in only one of
// them would not survive the round trip.
const TabelaDeCodigos &TVIVoNFSeProviderXTRTecnologia::TabelaModalidade()
{
    using T = TTipoTributacaoRPS;
    static const TabelaDeCodigos t{
        {{int(T::ttTribnoMun), u"1"_s}, {int(T::ttTribforaMun), u"2"_s}, {int(T::ttTribnoMunIsento), u"3"_s},
         {int(T::ttTribforaMunIsento), u"4"_s}},
        {{u"1"_s, int(T::ttTribnoMun)}, {u"2"_s, int(T::ttTribforaMun)}, {u"3"_s, int(T::ttTribnoMunIsento)},
         {u"4"_s, int(T::ttTribforaMunIsento)}}};
    return t;
}

// A time of exactly midnight counts as "no time given". 5 March 2024 at 00:00:00 becomes
// "05/03/2024", and at 14:30 it becomes "05/03/2024 14:30:00". An invalid date gives an empty
// text. The data_emissao row tells the two forms apart by their length when it reads them back.
QString TVIVoNFSeProviderXTRTecnologia::DataDoPedido(const QDateTime &d)
{
    if (!d.isValid())
        return {};
    return d.time() == QTime(0, 0) ? d.toString(u"dd/MM/yyyy"_s) : d.toString(u"dd/MM/yyyy hh:mm:ss"_s);
}

// The login is captured by the userid and token rows at the time the table is built, so the table
// belongs to one set of credentials. The setters of those rows do nothing, which is why a reader
// can build the table with empty ones.
TabelaJson TVIVoNFSeProviderXTRTecnologia::TabelaDoPedido(const QString &usuario, const QString &token)
{
    using N = TNFSe;
    using V = TValores;
    CampoJson itens;
    itens.chave = u"itens"_s;
    // The services are a nested array, which a plain row cannot express, so this one supplies
    // finished JSON text. It has no setter: LerDocumento reads the array back itself. A note
    // without services gives an empty array, and the comma goes only before the second and later
    // entries.
    itens.bruto = [](const N &n) {
        QByteArray a = "[";
        for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
            const auto &it = n.Servico.ItemServico.Items(i);
            vx::OrderedJson j;
            // The position is counted from 1, so the first service goes out as item 1 although its
            // index is 0.
            j.add(u"item"_s, qint64(i + 1));
            j.add(u"descricao"_s, it.Descricao);
            j.add(u"valor_total"_s, NumeroJson(it.ValorTotal));
            j.add(u"tributavel"_s, it.Tributavel == TnfseSimNao::snSim ? u"S"_s : u"N"_s);
            a += (i ? "," : "") + j.toJson();
        }
        return a + "]";
    };
    CampoJson modalidade = JsonTexto(
        u"modalidade"_s, [](const N &n) { return TabelaModalidade().Texto(int(n.TipoTributacaoRPS)); },
        [](N &n, const QString &v) { n.TipoTributacaoRPS = TTipoTributacaoRPS(TabelaModalidade().Valor(v)); });
    // Some rows are constants: id, nr_nota and valor_materiais go out as 0, nrnotasub and
    // motivo_canc as empty text. ano and mes are taken from Competencia and not read back, so
    // rereading a request leaves Competencia as it was; an invalid one is written as 0 in both.
    // The CEP loses its leading zeros as a number and gets them back on reading: "01310-100" goes
    // out as 1310100 and returns as "01310100".
    return {
        JsonTexto(u"userid"_s, [usuario](const N &) { return usuario; }, [](N &, const QString &) {}),
        JsonTexto(u"token"_s, [token](const N &) { return token; }, [](N &, const QString &) {}),
        inteiro(u"id"_s, [](const N &) { return 0; }),
        inteiro(u"nr_nota"_s, [](const N &) { return 0; }),
        inteiro(u"ano"_s, [](const N &n) { return n.Competencia.date().year(); }),
        inteiro(u"mes"_s, [](const N &n) { return n.Competencia.date().month(); }),
        JsonTexto(
            u"data_emissao"_s, [](const N &n) { return DataDoPedido(n.DataEmissao); },
            [](N &n, const QString &v) {
                // "dd/MM/yyyy" has exactly ten characters, so anything longer must carry the time
                // as well. This has to follow the two forms DataDoPedido writes.
                n.DataEmissao = v.size() > 10 ? QDateTime::fromString(v, u"dd/MM/yyyy hh:mm:ss"_s)
                                              : QDateTime(QDate::fromString(v, u"dd/MM/yyyy"_s), QTime(0, 0));
            }),
        JsonValor(u"valor_nota"_s, &V::ValorServicos),
        texto(u"obs"_s, [](N &n) -> QString & { return n.OutrasInformacoes; }),
        JsonTexto(
            u"cod_issqn"_s, [](const N &n) { return vx::TextFold::digitsOnly(n.Servico.ItemListaServico); },
            [](N &n, const QString &v) { n.Servico.ItemListaServico = v; }),
        texto(u"cod_cnae"_s, [](N &n) -> QString & { return n.Servico.CodigoCnae; }),
        modalidade,
        // The numbers the system takes as numbers: letters are refused
        // before the request is written (see PrepararEmitir).
        inteiro(
            u"nrrps"_s, [](const N &n) { return InteiroOuZero(n.IdentificacaoRps.Numero); },
            [](N &n, qint64 v) { n.IdentificacaoRps.Numero = QString::number(v); }),
        JsonTexto(u"nrnotasub"_s, [](const N &) { return QString(); }, [](N &, const QString &) {}),
        texto(u"local"_s, [](N &n) -> QString & { return n.Servico.MunicipioPrestacaoServico; }),
        texto(u"nome_tomador"_s, [](N &n) -> QString & { return n.Tomador.RazaoSocial; }),
        texto(u"tinscricao"_s, [](N &n) -> QString & { return n.Tomador.IdentificacaoTomador.InscricaoMunicipal; }),
        texto(u"tcnpjcpf"_s, [](N &n) -> QString & { return n.Tomador.IdentificacaoTomador.CpfCnpj; }),
        texto(u"tlogradouro"_s, [](N &n) -> QString & { return n.Tomador.Endereco.Endereco; }),
        texto(u"tnumero"_s, [](N &n) -> QString & { return n.Tomador.Endereco.Numero; }),
        texto(u"tcomplemento"_s, [](N &n) -> QString & { return n.Tomador.Endereco.Complemento; }),
        texto(u"tbairro"_s, [](N &n) -> QString & { return n.Tomador.Endereco.Bairro; }),
        texto(u"tcidade"_s, [](N &n) -> QString & { return n.Tomador.Endereco.xMunicipio; }),
        texto(u"tuf"_s, [](N &n) -> QString & { return n.Tomador.Endereco.UF; }),
        // A CEP travels as its digits: "14800-000" is 14800000, not 0.
        inteiro(
            u"tcep"_s, [](const N &n) { return InteiroOuZero(vx::TextFold::digitsOnly(n.Tomador.Endereco.CEP)); },
            [](N &n, qint64 v) { n.Tomador.Endereco.CEP = v ? QString::number(v).rightJustified(8, u'0') : QString(); }),
        texto(u"temail"_s, [](N &n) -> QString & { return n.Tomador.Contato.Email; }),
        texto(u"tfone"_s, [](N &n) -> QString & { return n.Tomador.Contato.Telefone; }),
        JsonValor(u"valor_base"_s, &V::BaseCalculo),
        // The discounts go under their own keys, not the IR and PIS amounts.
        JsonValor(u"valor_desc"_s, &V::DescontoCondicionado),
        JsonValor(u"valor_desci"_s, &V::DescontoIncondicionado),
        JsonValor(u"aliquota_iss"_s, &V::Aliquota),
        JsonValor(u"valor_iss"_s, &V::ValorIss),
        JsonValor(u"valor_outros"_s, &V::ValorDeducoes),
        JsonValor(u"valor_inss"_s, &V::ValorInss),
        JsonValor(u"valor_ir"_s, &V::ValorIr),
        JsonValor(u"valor_pis"_s, &V::ValorPis),
        JsonValor(u"valor_cofins"_s, &V::ValorCofins),
        JsonValor(u"valor_csll"_s, &V::ValorCsll),
        inteiro(u"valor_materiais"_s, [](const N &) { return 0; }),
        texto(u"codigo_obra"_s, [](N &n) -> QString & { return n.ConstrucaoCivil.CodigoObra; }),
        texto(u"nr_art"_s, [](N &n) -> QString & { return n.ConstrucaoCivil.Art; }),
        JsonTexto(u"motivo_canc"_s, [](const N &) { return QString(); }, [](N &, const QString &) {}),
        itens,
    };
}

bool TVIVoNFSeProviderXTRTecnologia::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &)
{
    const auto &e = Configuracoes().Geral().Emitente;
    // In homologation the token is a fixed word and the issuer's access key is never put in the
    // request; the user goes out in both environments.
    const bool homologacao = Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taHomologacao;
    xml = QString::fromUtf8(EscreverJson(TabelaDoPedido(e.WSUser, homologacao ? u"homologacao"_s : e.WSChaveAcesso()), nfse));
    return true;
}

bool TVIVoNFSeProviderXTRTecnologia::LerDocumentoJson(const QJsonObject &raiz, TNFSe &n, TtpXML &tipo)
{
    // The root key decides what the document is: DadosNfse is an issued note and wins if both keys
    // are there, DadosNota is an RPS. With neither, the method returns false before touching the
    // note, though `tipo` has been set by then.
    const bool nota = raiz.value(u"DadosNfse"_s).isObject();
    tipo = nota ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
    if (!nota && !raiz.value(u"DadosNota"_s).isObject())
        return false;
    const QJsonObject o = raiz.value(nota ? u"DadosNfse"_s : u"DadosNota"_s).toObject();
    // The system's line-break text inside a free text is a line break.
    const QString quebra = ConfigGeral().QuebradeLinha;
    // The test for an empty mark matters: QString::replace with an empty search text would insert
    // a line break around every character. The text is taken by value because replace changes it
    // in place.
    auto linhas = [&quebra](QString t) { return quebra.isEmpty() ? t : t.replace(quebra, u"\r\n"_s); };
    n.Servico.CodigoMunicipio = texto(o, u"MunicipioPrestacao"_s);
    if (nota) {
        n.Numero = texto(o, u"NumeroNfse"_s);
        n.CodigoVerificacao = texto(o, u"CodigoValidacao"_s);
        // The link comes with its ampersands escaped as in XML, which would break its query
        // parameters if it were opened as it stands.
        n.Link = texto(o, u"LinkNfse"_s).replace(u"&amp;"_s, u"&"_s);
        if (o.value(u"Rps"_s).isObject())
            n.SeriePrestacao = texto(o.value(u"Rps"_s).toObject(), u"Serie"_s);
        n.DataEmissao = QDateTime::fromString(texto(o, u"DataEmissao"_s), Qt::ISODate);
        // Only the day is kept: "2024-03-15T10:20:00" becomes 15 March 2024 at midnight, whereas
        // DataEmissao above keeps its time.
        n.Competencia = QDateTime(QDate::fromString(texto(o, u"Competencia"_s).left(10), Qt::ISODate), QTime(0, 0));
        if (o.value(u"Cancelamento"_s).isObject()) {
            n.Situacao = int(InteiroOuZero(texto(o, u"SituacaoNfse"_s)));
            if (n.Situacao == -8)
                n.SituacaoNfse = TStatusNFSe::snNormal;
            else if (n.Situacao == -2) {
                n.SituacaoNfse = TStatusNFSe::snCancelado;
                n.MotivoCancelamento = texto(o, u"Motivo"_s);
            }
        }
    } else if (o.value(u"Atividade"_s).isObject()) {
        // Reached only for a DadosNota document; an issued note leaves the activity fields of the
        // service as they were.
        const QJsonObject a = o.value(u"Atividade"_s).toObject();
        n.Servico.CodigoTributacaoMunicipio = texto(a, u"Codigo"_s);
        n.Servico.CodigoCnae = texto(a, u"CodigoCnae"_s);
        n.Servico.ItemListaServico = texto(a, u"CodigoLc116"_s);
    }
    n.OutrasInformacoes = linhas(texto(o, u"Observacoes"_s));
    if (o.value(u"Valores"_s).isObject()) {
        const QJsonObject v = o.value(u"Valores"_s).toObject();
        TValores &x = n.Servico.Valores;
        // IssRetido lies beside the Valores object, not inside it, hence the read from `o`. Just
        // the exact text "N" means not withheld; any other value, or no key at all, counts as
        // withheld.
        x.IssRetido = texto(o, u"IssRetido"_s) == u"N"_s ? TnfseSituacaoTributaria::stNormal : TnfseSituacaoTributaria::stRetencao;
        x.ValorServicos = decimal(v, u"ValorServicos"_s);
        x.ValorDeducoes = decimal(v, u"ValorDeducoes"_s);
        x.ValorPis = decimal(v, u"ValorPis"_s);
        x.ValorCofins = decimal(v, u"ValorCofins"_s);
        x.ValorInss = decimal(v, u"ValorInss"_s);
        x.ValorIr = decimal(v, u"ValorIr"_s);
        x.ValorCsll = decimal(v, u"ValorCsll"_s);
        x.OutrasRetencoes = decimal(v, u"OutrasRetencoes"_s);
        x.DescontoIncondicionado = decimal(v, u"DescontoIncondicionado"_s);
        x.DescontoCondicionado = decimal(v, u"DescontoCondicionado"_s);
        x.BaseCalculo = decimal(v, u"BaseCalculo"_s);
        x.Aliquota = decimal(v, u"Aliquota"_s);
        x.ValorIss = decimal(v, u"ValorIss"_s);
        x.ValorTotalTributos = decimal(v, u"ValorTotalTributos"_s);
        n.ValorCredito = decimal(v, u"ValorCredito"_s);
        // These totals are computed here, so the amounts above must have been read first. With
        // services of 1000.00, federal withholdings of 6.50 + 30.00 + 0 + 15.00 + 10.00 = 61.50, a
        // conditional discount of 20.00, an unconditional one of 10.00, and no deductions or
        // withheld ISS, the net value is 1000.00 - 91.50 = 908.50. The note's total takes off only
        // the discounts: 970.00. OutrasRetencoes enters neither.
        x.RetencoesFederais = x.ValorPis + x.ValorCofins + x.ValorInss + x.ValorIr + x.ValorCsll;
        x.ValorLiquidoNfse = x.ValorServicos - (x.RetencoesFederais + x.ValorDeducoes + x.DescontoCondicionado +
                                                x.DescontoIncondicionado + x.ValorIssRetido);
        x.ValorTotalNotaFiscal = x.ValorServicos - x.DescontoCondicionado - x.DescontoIncondicionado;
    }
    if (o.value(u"Prestador"_s).isObject()) {
        const QJsonObject p = o.value(u"Prestador"_s).toObject();
        n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = texto(p, u"InscricaoMunicipal"_s);
        // An RPS supplies only the provider's municipal registration; the name, document, address
        // and contact are taken from an issued note alone.
        if (nota) {
            n.Prestador.RazaoSocial = texto(p, u"RazaoSocial"_s);
            n.Prestador.NomeFantasia = texto(p, u"NomeFantasia"_s);
            // Padding restores leading zeros lost when the CNPJ travelled as a number: the
            // thirteen digits 1222333000181 become 01222333000181. A longer text is not cut.
            n.Prestador.IdentificacaoPrestador.CpfCnpj = vx::TextFold::digitsOnly(texto(p, u"Cnpj"_s)).rightJustified(14, u'0');
            lerEndereco(*this, n, p, n.Prestador.Endereco);
            lerContato(p, n.Prestador.Contato);
        }
    }
    if (o.value(u"Tomador"_s).isObject()) {
        const QJsonObject t = o.value(u"Tomador"_s).toObject();
        n.Tomador.RazaoSocial = texto(t, u"RazaoSocial"_s);
        n.Tomador.NomeFantasia = texto(t, u"NomeFantasia"_s);
        // The address must be read before the person type is settled below, because that compares
        // the customer's city code with the provider's. For the same reason the Prestador block
        // comes before this one.
        lerEndereco(*this, n, t, n.Tomador.Endereco);
        lerContato(t, n.Tomador.Contato);
        const QString doc = vx::TextFold::digitsOnly(texto(t, u"NrDocumento"_s));
        const QString pessoa = texto(t, u"TipoPessoa"_s);
        TIdentificacao &id = n.Tomador.IdentificacaoTomador;
        // Only "J" and "2" mark a company, with its document padded to 14 digits. Anything else,
        // an empty type included, is taken as an individual and padded to 11.
        if (pessoa != u"J"_s && pessoa != u"2"_s) {
            id.CpfCnpj = doc.rightJustified(11, u'0');
            id.Tipo = TTipoPessoa::tpPF;
        } else {
            id.CpfCnpj = doc.rightJustified(14, u'0');
            id.Tipo = n.Tomador.Endereco.CodigoMunicipio == n.Prestador.Endereco.CodigoMunicipio ? TTipoPessoa::tpPJdoMunicipio
                                                                                                : TTipoPessoa::tpPJforaMunicipio;
        }
    }
    if (o.value(u"Rps"_s).isObject()) {
        const QJsonObject r = o.value(u"Rps"_s).toObject();
        n.DataEmissaoRps = QDateTime(QDate::fromString(texto(r, u"DataEmissao"_s).left(10), Qt::ISODate), QTime(0, 0));
        n.IdentificacaoRps.Numero = texto(r, u"Numero"_s);
        n.IdentificacaoRps.Serie = texto(r, u"Serie"_s);
    }
    // Each service read into the entry it appends.
    for (const QJsonValue &s : o.value(u"Servicos"_s).toArray()) {
        const QJsonObject x = s.toObject();
        // Entries are appended to those the note already has; the list is not cleared here, unlike
        // in the request branch of LerDocumento.
        auto &it = n.Servico.ItemServico.New();
        it.Unidade = texto(x, u"Unidade"_s);
        it.Descricao = linhas(texto(x, u"Descricao"_s));
        it.Quantidade = decimal(x, u"Quantidade"_s);
        it.ValorUnitario = decimal(x, u"ValorUnitario"_s);
        // The total is worked out, not read: 3 units at 25.50 give 76.50.
        it.ValorTotal = it.ValorUnitario * it.Quantidade;
    }
    return true;
}

bool TVIVoNFSeProviderXTRTecnologia::LerDocumento(const QString &xml, TNFSe &n, TtpXML &tipo, QString &xmlTratado,
                                                  TImpressaoDaNota &)
{
    if (xml.trimmed().isEmpty())
        throw EVIVoNFSeException(u"Arquivo Json não carregado."_s);
    // The treated text is what gets parsed, and it is also handed back to the caller through
    // `xmlTratado`.
    xmlTratado = TratarRetornoJson(xml);
    const QJsonDocument d = DocumentoJsonDaNota(xmlTratado);
    const QJsonObject o = d.object();
    // The request this system's writer made reads back through its table.
    if (o.contains(u"nrrps"_s)) {
        tipo = TtpXML::txmlRPS;
        // No login is needed to read, and the one in the file is ignored by the setters of its
        // rows.
        LerJson(o, TabelaDoPedido({}, {}), n);
        // Clearing first keeps the services from being doubled when the same note is read again.
        n.Servico.ItemServico.Clear();
        for (const QJsonValue &v : o.value(u"itens"_s).toArray()) {
            auto &it = n.Servico.ItemServico.New();
            it.Descricao = v.toObject().value(u"descricao"_s).toString();
            it.ValorTotal = DecimalDoJson(v.toObject().value(u"valor_total"_s));
            it.Tributavel = v.toObject().value(u"tributavel"_s).toString() == u"S"_s ? TnfseSimNao::snSim : TnfseSimNao::snNao;
        }
        return true;
    }
    return LerDocumentoJson(o, n, tipo);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderXTRTecnologia::CriarTransporte()
{
    TransporteRestDaCidade::Forma forma;
    forma.semCertificado = true;
    return TransporteJson(std::move(forma));
}

void TVIVoNFSeProviderXTRTecnologia::PrepararEmitir(TNFSeEmiteResponse &r)
{
    // Numbers the system takes as numbers are checked first: a letter never
    // goes out as a 0.
    TNotasFiscais &notas = NotasOuFalha();
    // The whole batch is checked before anything is written. The first note with a bad number ends
    // the method with X102, so neither the notes before it nor those after it are sent.
    for (int i = 0; i < notas.Count(); ++i) {
        const TNFSe &n = notas.Items(i).NFSe();
        try {
            if (n.IdentificacaoRps.Numero.trimmed().isEmpty()) {
                r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
                return;
            }
            // The result is dropped on purpose; the call is made for the exception it throws on a
            // text that is no number. The nrrps row converts with InteiroOuZero and would not
            // complain.
            InteiroDoCampo(n.IdentificacaoRps.Numero, u"Número do RPS"_s);
        } catch (const std::exception &e) {
            r.Erro(u"X102"_s, vx::dfe::MensagemDaExcecao(e));
            return;
        }
    }
    Pedir("POST");
    TVIVoNFSeProviderProprio::PrepararEmitir(r);
}

bool TVIVoNFSeProviderXTRTecnologia::LerErro(const QJsonObject &o, TNFSeWebserviceResponse &r)
{
    // A reply that brings DadosNfse is never an error here, even with a message beside it. Without
    // it, either "message" or "dados" is enough to make it one.
    if (o.contains(u"DadosNfse"_s) || (!o.contains(u"message"_s) && !o.contains(u"dados"_s)))
        return false;
    const QString dados = texto(o, u"dados"_s);
    // The message serves as the error code and "dados" as its description. When "dados" is empty
    // the message fills both, so the user still sees a text.
    r.Erro(texto(o, u"message"_s), dados.isEmpty() ? texto(o, u"message"_s) : dados);
    return true;
}

// An empty object comes back on every failure, but a reply of just {} gives the same, so callers
// have to look at the response's Erros to tell them apart.
QJsonObject TVIVoNFSeProviderXTRTecnologia::lerResposta(TNFSeWebserviceResponse &r)
{
    const QString t = r.ArquivoRetorno.trimmed();
    if (t.isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return {};
    }
    QJsonParseError erro;
    const QJsonDocument d = QJsonDocument::fromJson(t.toUtf8(), &erro);
    // This catches broken JSON and also valid JSON of another shape. Broken text is reported with
    // the parser's message; an array such as [1,2] parses without error, so up to 200 characters
    // of the reply are quoted instead.
    if (!d.isObject()) {
        r.Erro(u"X999"_s, u"Erro de Conexão: a resposta não é um objeto JSON: "_s +
                              (erro.error != QJsonParseError::NoError ? erro.errorString() : t.left(200)));
        return {};
    }
    const QJsonObject o = d.object();
    if (LerErro(o, r))
        return {};
    return o;
}

void TVIVoNFSeProviderXTRTecnologia::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    const QJsonObject o = lerResposta(r);
    // Being an object without a recognised error is not enough: with no note inside, the sending
    // must not count as successful.
    if (r.Erros.isEmpty() && !o.value(u"DadosNfse"_s).isObject())
        r.Erro(u"X999"_s, u"Erro de Conexão: a resposta não trouxe a nota (DadosNfse)."_s);
    if (r.Erros.isEmpty()) {
        const QJsonObject n = o.value(u"DadosNfse"_s).toObject();
        // The number may come under either key; NumeroNfse is used only when Numero is absent or
        // empty.
        r.NumeroNota = texto(n, u"Numero"_s).isEmpty() ? texto(n, u"NumeroNfse"_s) : texto(n, u"Numero"_s);
        const QString mensagem = texto(n, u"Mensagem"_s);
        // Must stay ahead of the line that sets Sucesso, so that an error recorded for a
        // test-environment reply still turns the result into a failure.
        if (DoAmbienteDeTeste(mensagem))
            RecusarAmbienteDeTeste(r, mensagem);
    }
    r.Sucesso = r.Erros.isEmpty();
}

void TVIVoNFSeProviderXTRTecnologia::lerNota(TNFSeWebserviceResponse &r)
{
    const QJsonObject o = lerResposta(r);
    if (r.Erros.isEmpty() && !o.value(u"DadosNfse"_s).isObject())
        r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
    if (!r.Erros.isEmpty()) {
        r.Sucesso = false;
        return;
    }
    // Finding, loading and saving the note may throw. The exception becomes an X999 error, while
    // the response fields filled before it keep their values.
    try {
        const QJsonObject n = o.value(u"DadosNfse"_s).toObject();
        const QJsonObject rps = n.value(u"Rps"_s).toObject();
        const QString numeroRps = texto(rps, u"Numero"_s);
        r.NumeroNota = texto(n, u"NumeroNfse"_s);
        r.SerieNota = texto(rps, u"Serie"_s);
        r.Data = QDateTime::fromString(texto(n, u"DataEmissao"_s), Qt::ISODate);
        r.Link = texto(n, u"LinkNfse"_s).replace(u"&amp;"_s, u"&"_s);
        // The validation code is handed over as the protocol, and the RPS number below as the
        // batch number.
        r.Protocolo = texto(n, u"CodigoValidacao"_s);
        r.Situacao = texto(n, u"SituacaoNfse"_s);
        r.NumeroLote = numeroRps;
        if (r.Situacao == u"2"_s) {
            r.DescSituacao = u"Cancelada"_s;
            r.DataCanc = QDateTime(QDate::fromString(texto(n.value(u"Cancelamento"_s).toObject(), u"Data"_s).left(10), Qt::ISODate), QTime(0, 0));
        } else {
            r.DescSituacao = u"Normal"_s;
        }
        // The RPS number is preferred because it identifies the note by what was sent; the NFS-e
        // number serves when the reply names no RPS.
        TNotaFiscal *existente = numeroRps.isEmpty() ? NotasOuFalha().FindByNFSe(r.NumeroNota) : NotasOuFalha().FindByRps(numeroRps);
        TNotaFiscal &nota = CarregarXmlNfse(existente, r.ArquivoRetorno);
        SalvarXmlNfse(nota);
    } catch (const std::exception &e) {
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
    }
    r.Sucesso = r.Erros.isEmpty();
}

void TVIVoNFSeProviderXTRTecnologia::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) { lerNota(r); }

void TVIVoNFSeProviderXTRTecnologia::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) { lerNota(r); }

void TVIVoNFSeProviderXTRTecnologia::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    const TInfCancelamento &c = r.InfCancelamento;
    const QString inscricao = Configuracoes().Geral().Emitente.InscMun;
    // Only the first missing item is reported: with both empty, the caller sees X108 and not X110.
    if (c.NumeroNFSe.trimmed().isEmpty())
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
    else if (c.MotCancelamento.trimmed().isEmpty())
        r.Erro(u"X110"_s, u"Motivo do Cancelamento não informado."_s);
    if (!r.Erros.isEmpty())
        return;
    qint64 numero = 0, im = 0;
    try {
        numero = InteiroDoCampo(c.NumeroNFSe, u"Número da NFSe"_s);
    } catch (const std::exception &e) {
        r.Erro(u"X108"_s, vx::dfe::MensagemDaExcecao(e));
        return;
    }
    // A blank registration is sent as 0. Otherwise dots, hyphens and slashes are dropped before
    // the conversion: "12.345-6" becomes 123456, while "12A5" keeps its letter and ends in X129.
    try {
        // The registration's dots and hyphen are its layout; letters are no number.
        im = vx::TextFold::digitsOnly(inscricao).isEmpty() ? 0 : InteiroDoCampo(QString(inscricao).remove(u'.').remove(u'-').remove(u'/'),
                                                                                 u"Inscrição Municipal"_s);
    } catch (const std::exception &e) {
        r.Erro(u"X129"_s, vx::dfe::MensagemDaExcecao(e));
        return;
    }
    // The message is assembled from the inside out, since addRaw takes the finished JSON of each
    // inner object. The result has the shape
    // {"DadosNota":{"Numero":123,"Cancelamento":{"Motivo":"..."},"Prestador":{"InscricaoMunicipal":123456}}}.
    vx::OrderedJson cancelamento;
    cancelamento.add(u"Motivo"_s, c.MotCancelamento);
    vx::OrderedJson prestador;
    prestador.add(u"InscricaoMunicipal"_s, im);
    vx::OrderedJson dados;
    dados.add(u"Numero"_s, numero);
    dados.addRaw(u"Cancelamento"_s, cancelamento.toJson());
    dados.addRaw(u"Prestador"_s, prestador.toJson());
    vx::OrderedJson raiz;
    raiz.addRaw(u"DadosNota"_s, dados.toJson());
    r.ArquivoEnvio = QString::fromUtf8(raiz.toJson());
    Pedir("POST");
}

void TVIVoNFSeProviderXTRTecnologia::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    const QJsonObject o = lerResposta(r);
    if (r.Erros.isEmpty() && !o.value(u"DadosNfse"_s).isObject())
        r.Erro(u"X209"_s, u"Retorno do Cancelamento não encontrado."_s);
    if (r.Erros.isEmpty()) {
        const QJsonObject n = o.value(u"DadosNfse"_s).toObject();
        r.NumeroNota = texto(n, u"Numero"_s);
        // A missing or unreadable date leaves DataCanc invalid without making the cancellation
        // fail; success depends on Erros alone.
        r.DataCanc = QDateTime(QDate::fromString(texto(n, u"DataCancelamento"_s).left(10), Qt::ISODate), QTime(0, 0));
    }
    r.Sucesso = r.Erros.isEmpty();
}

} // namespace vx::nfse
