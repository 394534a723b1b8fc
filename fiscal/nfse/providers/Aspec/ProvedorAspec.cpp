/*
 * Writes one RPS as a JSON array holding a single object and reads the city's JSON back into a
 * note or a response. One field table serves both directions: EscreverRps runs it with the access
 * key, and LerDocumento runs it again for a request in the same form, while documents with
 * DadosNfse or DadosNota go to the Bauhaus reader. PrepararEmitir checks the fields that must be
 * numbers before the base prepares the message, because the table's own conversion throws on them.
 * TratarRetornoEmitir sorts the reply by its first character: a bracket is an error list, a brace
 * the answer object, and other text a failure.
 */
#include "fiscal/nfse/providers/Aspec/ProvedorAspec.h"
#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "fiscal/nfse/providers/Bauhaus/ProvedorBauhaus.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/comum/CompletarNotaDevolvida.h"
#include "fiscal/nfse/providers/comum/DocumentoJson.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace vx::nfse {

namespace {



// One document field whose key depends on its value. `doc` returns a reference to the text inside
// the note, so the same function serves the getter and the setter.
CampoJson cpfOuCnpj(const QString &sufixo, QString &(*doc)(TNFSe &))
{
    // The accessor takes a non-const note, hence the const_cast; the getter only copies the text
    // out through it.
    CampoJson c = JsonTexto(
        u"cnpj"_s + sufixo, [doc](const TNFSe &n) { return doc(const_cast<TNFSe &>(n)); },
        [doc](TNFSe &n, const QString &v) { doc(n) = v; });
    // The key is chosen by the count of digits, punctuation ignored: a tax number of 11 digits
    // goes out as "cpfPessoaTomador", one of 14 as "cnpjPessoaTomador". An empty document or one
    // of another length also falls to the cnpj key.
    c.escolherChave = [doc, sufixo](const TNFSe &n) {
        return (vx::TextFold::digitsOnly(doc(const_cast<TNFSe &>(n))).size() == 11 ? u"cpf"_s : u"cnpj"_s) + sufixo;
    };
    // The field is declared under cnpj, so the cpf spelling has to be listed as its other key.
    c.outrasChaves = {u"cpf"_s + sufixo};
    return c;
}

} // namespace

TVIVoNFSeProviderAspec::TVIVoNFSeProviderAspec(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorProprioUnitario(c, ssl, d, DefinicaoPadrao())
{
}

QString TVIVoNFSeProviderAspec::DefinicaoPadrao()
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderAspec"));
}

void TVIVoNFSeProviderAspec::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderAspec>(u"TVIVoNFSeProviderAspec"_s);
}

QPair<QString, QString> TVIVoNFSeProviderAspec::DividirTelefone(const QString &telefone)
{
    // Only digits count, so "(11) 3333-4444" becomes 1133334444 and splits into "11" and
    // "33334444". With nine digits or fewer nothing is cut off and the area code stays empty.
    const QString d = vx::TextFold::digitsOnly(telefone);
    if (d.size() < 10)
        return {QString(), d};
    return {d.left(2), d.mid(2)};
}

// The same table writes the request and reads it back, so a change to an entry must suit both
// directions. The number conversions for the RPS and the city can throw while writing;
// PrepararEmitir tries them beforehand.
TabelaJson TVIVoNFSeProviderAspec::TabelaDoRps(const QString &chave)
{
    using N = TNFSe;
    auto t = [](const QString &k, QString (*v)(const N &), void (*g)(N &, const QString &)) { return JsonTexto(k, v, g); };
    // Both halves are cut from the one Telefone field, so the area code leaves it only once.
    auto ddd = [](const N &n) { return DividirTelefone(n.Tomador.Contato.Telefone).first; };
    auto fone = [](const N &n) { return DividirTelefone(n.Tomador.Contato.Telefone).second; };
    CampoJson pais;
    pais.chave = u"codigoBacen"_s;
    pais.valor = [](const N &n) { return QJsonValue(n.Tomador.Endereco.CodigoPais); };
    pais.gravar = [](N &n, const QJsonValue &v) { n.Tomador.Endereco.CodigoPais = v.toInt(); };
    CampoJson local;
    // The place of service is the issuer's city when LogradouLocalPrestacaoServico says
    // llpPrestador and the taker's city in every other case. No entry of this table sets that
    // choice, so on reading the code goes to the side the note already points to.
    local.chave = u"codIBGE"_s;
    local.valor = [](const N &n) {
        const QString codigo = n.LogradouLocalPrestacaoServico == TLogradouroLocalPrestacaoServico::llpPrestador
                                   ? n.Prestador.Endereco.CodigoMunicipio
                                   : n.Tomador.Endereco.CodigoMunicipio;
        return QJsonValue(InteiroDoCampo(codigo, u"Código do município da prestação"_s));
    };
    local.gravar = [](N &n, const QJsonValue &v) {
        (n.LogradouLocalPrestacaoServico == TLogradouroLocalPrestacaoServico::llpPrestador ? n.Prestador.Endereco
                                                                                          : n.Tomador.Endereco)
            .CodigoMunicipio = QString::number(v.toInteger());
    };
    CampoJson aliquota = JsonValor(u"aliquota"_s, &TValores::Aliquota);
    CampoJson rpsNumero;
    rpsNumero.chave = u"rpsNumero"_s;
    // The RPS number is kept as text in the note but sent as a JSON number, so leading zeros do
    // not survive a round trip: "0012" goes out as 12 and returns as "12".
    rpsNumero.valor = [](const N &n) { return QJsonValue(InteiroDoCampo(n.IdentificacaoRps.Numero, u"Número do RPS"_s)); };
    rpsNumero.gravar = [](N &n, const QJsonValue &v) { n.IdentificacaoRps.Numero = QString::number(v.toInteger()); };

    // Some keys share a field: nomePessoaTomador and razaoSocialPessoaTomador both carry
    // RazaoSocial, and bairroId and logradouroId both carry the city code, which only logradouroId
    // stores on reading. The setter of telefoneFixoTomador puts the stored DDD before the number,
    // so dddFixoTomador has to stay ahead of it. The setter of tokenRPS drops its value, so an
    // access key found in a document never enters the note. The issue date travels without a time
    // and is read back as midnight.
    return {
        cpfOuCnpj(u"PessoaPrestador"_s, [](N &n) -> QString & { return n.Prestador.IdentificacaoPrestador.CpfCnpj; }),
        cpfOuCnpj(u"PessoaTomador"_s, [](N &n) -> QString & { return n.Tomador.IdentificacaoTomador.CpfCnpj; }),
        t(u"nomePessoaTomador"_s, [](const N &n) { return n.Tomador.RazaoSocial.trimmed(); },
          [](N &n, const QString &v) { n.Tomador.RazaoSocial = v; }),
        t(u"razaoSocialPessoaTomador"_s, [](const N &n) { return n.Tomador.RazaoSocial.trimmed(); },
          [](N &n, const QString &v) { n.Tomador.RazaoSocial = v; }),
        t(u"nomeFantasiaTomador"_s, [](const N &n) { return n.Tomador.NomeFantasia.trimmed(); },
          [](N &n, const QString &v) { n.Tomador.NomeFantasia = v; }),
        t(u"bairroId"_s, [](const N &n) { return n.Tomador.Endereco.CodigoMunicipio; }, [](N &, const QString &) {}),
        t(u"logradouroId"_s, [](const N &n) { return n.Tomador.Endereco.CodigoMunicipio; },
          [](N &n, const QString &v) { n.Tomador.Endereco.CodigoMunicipio = v; }),
        t(u"bairroEnderecoTomador"_s, [](const N &n) { return n.Tomador.Endereco.Bairro.trimmed(); },
          [](N &n, const QString &v) { n.Tomador.Endereco.Bairro = v; }),
        t(u"logradouroEnderecoTomador"_s, [](const N &n) { return n.Tomador.Endereco.Endereco.trimmed(); },
          [](N &n, const QString &v) { n.Tomador.Endereco.Endereco = v; }),
        t(u"numeroEnderecoTomador"_s, [](const N &n) { return n.Tomador.Endereco.Numero; },
          [](N &n, const QString &v) { n.Tomador.Endereco.Numero = v; }),
        t(u"complementoEnderecoTomador"_s, [](const N &n) { return n.Tomador.Endereco.Complemento.trimmed(); },
          [](N &n, const QString &v) { n.Tomador.Endereco.Complemento = v; }),
        t(u"inscricaoEstadualTomador"_s, [](const N &n) { return n.Tomador.IdentificacaoTomador.InscricaoEstadual; },
          [](N &n, const QString &v) { n.Tomador.IdentificacaoTomador.InscricaoEstadual = v; }),
        t(u"inscricaoMunicipalTomador"_s, [](const N &n) { return n.Tomador.IdentificacaoTomador.InscricaoMunicipal; },
          [](N &n, const QString &v) { n.Tomador.IdentificacaoTomador.InscricaoMunicipal = v; }),
        JsonTexto(u"dddFixoTomador"_s, ddd, [](N &n, const QString &v) { n.Tomador.Contato.DDD = v; }),
        JsonTexto(u"telefoneFixoTomador"_s, fone,
              [](N &n, const QString &v) { n.Tomador.Contato.Telefone = n.Tomador.Contato.DDD + v; }),
        t(u"emailTomador"_s, [](const N &n) { return n.Tomador.Contato.Email.trimmed(); },
          [](N &n, const QString &v) { n.Tomador.Contato.Email = v; }),
        JsonObjeto(u"paisLocalPrestacaoServico"_s, {pais}),
        JsonObjeto(u"localPrestacaoServico"_s, {local}),
        JsonObjeto(u"servico"_s, {t(u"codigo"_s, [](const N &n) { return n.Servico.ItemListaServico; },
                                [](N &n, const QString &v) { n.Servico.ItemListaServico = v; })}),
        aliquota,
        t(u"issRetidoPeloTomador"_s,
          [](const N &n) {
              // Only stRetencao counts as withheld; each other situation is written as NAO.
              return n.Servico.Valores.IssRetido == TnfseSituacaoTributaria::stRetencao ? u"SIM"_s : u"NAO"_s;
          },
          [](N &n, const QString &v) {
              // Case is ignored here, and whatever is not SIM, an empty text included, becomes the
              // normal situation.
              n.Servico.Valores.IssRetido = v.compare(u"SIM"_s, Qt::CaseInsensitive) == 0
                                                ? TnfseSituacaoTributaria::stRetencao
                                                : TnfseSituacaoTributaria::stNormal;
          }),
        t(u"discriminacaoServico"_s, [](const N &n) { return n.Servico.Discriminacao; },
          [](N &n, const QString &v) { n.Servico.Discriminacao = v; }),
        JsonValor(u"valorTotal"_s, &TValores::ValorServicos),
        JsonValor(u"valorDeducoes"_s, &TValores::ValorDeducoes),
        JsonValor(u"descontoCondicionado"_s, &TValores::DescontoCondicionado),
        JsonValor(u"descontoIncondicionado"_s, &TValores::DescontoIncondicionado),
        JsonValor(u"valorBaseCalculo"_s, &TValores::BaseCalculo),
        JsonValor(u"cofins"_s, &TValores::ValorCofins),
        JsonValor(u"csll"_s, &TValores::ValorCsll),
        JsonValor(u"inss"_s, &TValores::ValorInss),
        JsonValor(u"irrf"_s, &TValores::ValorIr),
        JsonValor(u"pisPasep"_s, &TValores::ValorPis),
        t(u"rpsDataEmissaoStr"_s, [](const N &n) { return n.DataEmissaoRps.toString(u"dd/MM/yyyy"_s); },
          [](N &n, const QString &v) { n.DataEmissaoRps = QDateTime(QDate::fromString(v, u"dd/MM/yyyy"_s), QTime(0, 0)); }),
        t(u"rpsSerie"_s, [](const N &n) { return n.IdentificacaoRps.Serie; },
          [](N &n, const QString &v) { n.IdentificacaoRps.Serie = v; }),
        rpsNumero,
        JsonTexto(u"tokenRPS"_s, [chave](const N &) { return chave; }, [](N &, const QString &) {}),
    };
}

bool TVIVoNFSeProviderAspec::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &)
{
    // The parameter is named xml but carries JSON. The brackets make the array of one object that
    // LerDocumento unwraps again.
    xml = u"["_s + QString::fromUtf8(EscreverJson(TabelaDoRps(Configuracoes().Geral().Emitente.WSChaveAcesso()), nfse)) +
          u"]"_s;
    return true;
}

bool TVIVoNFSeProviderAspec::LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                                          TImpressaoDaNota &)
{
    const QJsonDocument d = DocumentoJsonDaNota(xml);
    // Text that is no JSON document raises an exception, while valid JSON with nothing to read
    // returns false further down.
    if (!d.isArray() && !d.isObject())
        throw EVIVoNFSeException(u"Documento JSON inválido: não é um objeto nem uma lista."_s);
    xmlTratado = xml;
    // The request form this system takes: an array of one object.
    const QJsonArray lista = d.array();
    // Only the first element of a list is read. "[]" and "[5]" both end as an empty object, and so
    // as false.
    const QJsonObject o = d.isArray() ? (lista.isEmpty() ? QJsonObject() : lista.first().toObject()) : d.object();
    if (o.isEmpty())
        return false;
    // The note the city returns, and an RPS in the same form, are the
    // documents Bauhaus returns, key for key: one reader reads both.
    if (o.contains(u"DadosNfse"_s) || o.contains(u"DadosNota"_s)) {
        if (!TVIVoNFSeProviderBauhaus::LerNotaJson(o, nfse, tipo))
            return false;
        // Only an RPS is completed from what the provider knows; a note the city returned stays as
        // it was read.
        if (tipo == TtpXML::txmlRPS)
            CompletarNotaDevolvida(*this, nfse, {.itensDaDiscriminacao = false, .link = false});
        return true;
    }
    // The request this system is sent, read back by its writer's table.
    tipo = TtpXML::txmlRPS;
    // The key matters only to the writer, so the table is built without one.
    LerJson(o, TabelaDoRps({}), nfse);
    return true;
}

void TVIVoNFSeProviderAspec::PrepararEmitir(TNFSeEmiteResponse &r)
{
    // The numbers the system takes as numbers are checked before the note
    // is written, so a letter never goes out as a zero.
    TNotasFiscais &notas = NotasOuFalha();
    // The first bad note ends the whole preparation with a single error, and the base does not
    // run.
    for (int i = 0; i < notas.Count(); ++i) {
        const TNFSe &n = notas.Items(i).NFSe();
        // An absent number gets a message of its own, apart from the one for a number that cannot
        // be converted.
        if (n.IdentificacaoRps.Numero.trimmed().isEmpty()) {
            r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
            return;
        }
        try {
            InteiroDoCampo(n.IdentificacaoRps.Numero, u"Número do RPS"_s);
        } catch (const std::exception &e) {
            r.Erro(u"X102"_s, vx::dfe::MensagemDaExcecao(e));
            return;
        }
        // This must remain the same choice as the localPrestacaoServico entry of the table;
        // otherwise the code checked here would not be the one written.
        const QString cidade = n.LogradouLocalPrestacaoServico == TLogradouroLocalPrestacaoServico::llpPrestador
                                   ? n.Prestador.Endereco.CodigoMunicipio
                                   : n.Tomador.Endereco.CodigoMunicipio;
        try {
            InteiroDoCampo(cidade, u"Código do município da prestação"_s);
        } catch (const std::exception &e) {
            r.Erro(u"X136"_s, vx::dfe::MensagemDaExcecao(e));
            return;
        }
    }
    // The qualified call runs this ancestor's version directly, without virtual dispatch.
    TVIVoNFSeProviderProprio::PrepararEmitir(r);
}

QString TVIVoNFSeProviderAspec::TratarRetorno(const QString &texto) { return TratarRetornoJson(texto); }

void TVIVoNFSeProviderAspec::LerMensagemErro(const QJsonObject &o, TNFSeWebserviceResponse &r) { LerMensagemErroJson(o, r); }

// Each early return sets Sucesso to false itself; past them, success depends on the error list
// alone.
void TVIVoNFSeProviderAspec::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    const QString texto = TratarRetorno(r.ArquivoRetorno).trimmed();
    if (texto.isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        r.Sucesso = false;
        return;
    }
    if (texto.startsWith(u'[')) {
        // The brackets are cut so that a list of one object parses as that object: [{"msg":"RPS
        // repetido"}] reports "RPS repetido". A list of several objects no longer parses once cut,
        // and the raw text becomes the message.
        QString corpo = texto;
        if (corpo.endsWith(u']'))
            corpo = corpo.mid(1, corpo.size() - 2);
        const QJsonDocument d = QJsonDocument::fromJson(corpo.toUtf8());
        if (d.isObject())
            r.Erro({}, d.object().value(u"msg"_s).toVariant().toString());
        else
            r.Erro({}, texto);
        r.Sucesso = false;
        return;
    }
    if (!texto.startsWith(u'{')) {
        // A line of text is no answer of this system: not a note without a
        // number.
        r.Erro(u"X999"_s, u"Erro de Conexão: o webservice respondeu com um texto que não é JSON: "_s + texto.left(200));
        r.Sucesso = false;
        return;
    }
    QJsonParseError erro;
    const QJsonDocument d = QJsonDocument::fromJson(texto.toUtf8(), &erro);
    // The text starts with a brace, so a missing object here means a parse error, and errorString
    // has a cause to give.
    if (!d.isObject()) {
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + erro.errorString());
        r.Sucesso = false;
        return;
    }
    const QJsonObject o = d.object();
    // Errors are collected before the number is read, so a refused RPS never gets a note number
    // from this reply.
    LerMensagemErro(o, r);
    r.Sucesso = r.Erros.isEmpty();
    if (!r.Sucesso)
        return;
    // Going through QVariant accepts both 123 and "123"; toString on the JSON value itself gives
    // an empty text for a number.
    r.NumeroNota = o.value(u"numeroNFSe"_s).toVariant().toString();
    // The cast picks the member as the base response declares it, even where the derived type has
    // one of the same name.
    static_cast<TNFSeWebserviceResponse &>(r).CodigoVerificacao = o.value(u"codigoVerificacao"_s).toVariant().toString();
    // The number and the code are already in the response when a reply from the test environment
    // is refused.
    if (DoAmbienteDeTeste(o.value(u"msg"_s).toString()))
        RecusarAmbienteDeTeste(r, o.value(u"Mensagem"_s).toVariant().toString());
}

} // namespace vx::nfse
