/*
 * Exchanges service notes with the Siappa web service in its own flat XML, where element names
 * carry the operation's prefix. One field table both writes the RPS and reads it back; the login
 * is masked in that document and only filled in when the message to send is built. Each Preparar
 * method validates its input and fills ArquivoEnvio, and each Tratar method parses the reply,
 * records the refusals and sets Sucesso from the error list. A shared message reader judges the
 * status of every reply, so the handlers differ only in the fields they take from it. The
 * configured environment selects test or real execution in each request.
 */
#include "fiscal/nfse/providers/Siappa/ProvedorSiappa.h"

#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/comum/CompletarNotaDevolvida.h"
#include "fiscal/nfse/providers/comum/EscritorDeUmaTabela.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteSoapProprio.h"

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace vx::nfse {

namespace {

// Stands where the login values go. TabelaDoRps writes it and GerarMsgDadosEmitir searches for
// exactly this text between the tags, so both must use the same constant. Its 8 characters also
// fit the narrowest login field, which allows 1 to 8.
const QString kMascara = u"********"_s;

using Campo = QString &(*)(TNFSe &);

// The accessor returns a reference to the note's own string, so one function per field serves for
// both writing and reading.
CampoDoLeiaute texto(const QString &elemento, int min, int max, Campo campo, bool digitos = false, int ocorrencia = 1)
{
    return CampoDeTexto(elemento, min, max, ocorrencia, campo, digitos);
}

// A field that is written but not read back: its reader does nothing, so the login mask and the
// codes derived from other fields never overwrite the note when an RPS is loaded.
CampoDoLeiaute fixo(const QString &elemento, int min, int max, std::function<QString(const TNFSe &)> valor)
{
    return ValorDe(
        elemento, TVIVoTipoCampo::tcStr, min, max, 1, [valor](const TNFSe &n, int) { return QVariant(valor(n)); },
        [](TNFSe &, int, const QVariant &) {});
}

// The namespace is declared as the default one, so the unprefixed elements of the message belong
// to it as well. The message is inserted as it comes and must already be escaped.
QString envolver(const QString &operacao, const QString &mensagem)
{
    return u"<"_s + operacao + u".Execute xmlns=\"issqnwebev3v2\">"_s + mensagem + u"</"_s + operacao + u".Execute>"_s;
}

// Text that is empty or does not match the format gives an invalid QDateTime and no exception, so
// a reply without a date leaves the date unset.
QDateTime dataHora(const QString &texto, const QString &formato)
{
    return QDateTime::fromString(texto.trimmed(), formato);
}

// Writes the RPS from the provider's table. The environment comes in through the constructor
// because the table needs it for the execution option.
class TNFSeW_Siappa : public TNFSeWDeUmaTabela
{
public:
    TNFSeW_Siappa(TVIVoNFSeXProvider &p, TNFSe &n, bool homologacao) : TNFSeWDeUmaTabela(p, n), m_homologacao(homologacao) {}
    bool GerarXml() override
    {
        // Set on the note itself and before the copy is taken, so both carry the id.
        NFSe.InfID.ID = NFSe.IdentificacaoRps.Numero;
        // The line breaks are changed in a copy because the note must keep its own text. Two lines
        // "A" and "B" are written as "A;B", and the readers turn the semicolon back into a line
        // break.
        TNFSe copia = NFSe;
        copia.Servico.Discriminacao.replace(Opcoes().QuebraLinha, u";"_s);
        return GerarDaTabela(
            u"Sdt_ws_001_in_gera_nfse_token"_s, {}, TVIVoNFSeProviderSiappa::TabelaDoRps(m_homologacao), copia);
    }

private:
    bool m_homologacao;
};

} // namespace

// The sending mode is forced after the base constructor, so whatever was configured before gives
// way to the synchronous batch.
TVIVoNFSeProviderSiappa::TVIVoNFSeProviderSiappa(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorProprioDoRpsComoEscrito(c, ssl, d, DefinicaoPadrao())
{
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
    ConfigGeral().Identificador.clear();
}

QString TVIVoNFSeProviderSiappa::DefinicaoPadrao()
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderSiappa"));
}

void TVIVoNFSeProviderSiappa::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderSiappa>(u"TVIVoNFSeProviderSiappa"_s);
}

// Read from the configuration at each call, so a change of environment applies to the next
// message. It becomes "T" for homologation and "D" otherwise.
bool TVIVoNFSeProviderSiappa::homologacao()
{
    return Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taHomologacao;
}

// Says "S" when the service's city is the provider's. A service code that is not 7 characters long
// is ignored and the taker's city is compared instead. With provider 1234567, service code 1234567
// gives "S" and 7654321 gives "N"; with an empty service code and a taker in 1234567 the answer is
// "S" again. Two empty codes also compare equal.
QString TVIVoNFSeProviderSiappa::LocalDaRetencao(const TNFSe &n)
{
    const QString &prestador = n.Prestador.Endereco.CodigoMunicipio;
    if (n.Servico.CodigoMunicipio.size() == 7)
        return n.Servico.CodigoMunicipio == prestador ? u"S"_s : u"N"_s;
    return n.Tomador.Endereco.CodigoMunicipio == prestador ? u"S"_s : u"N"_s;
}

// The single description of the RPS: GerarXml writes with it and LerDocumento reads with it, so a
// field changed here changes in both directions.
TabelaDeCampos TVIVoNFSeProviderSiappa::TabelaDoRps(bool homologacao)
{
    using N = TNFSe;
    // The rate is written only when LocalDaRetencao says "N"; for "S" the value is zero. Reading
    // such an RPS back therefore cannot recover the rate the note had.
    CampoDoLeiaute aliquota = ValorDe(
        u"ws_001_in_nfse_aliquota_aplicada"_s, TVIVoTipoCampo::tcDe2, 1, 8, 0,
        [](const N &n, int) { return QVariant::fromValue(LocalDaRetencao(n) == u"N"_s ? n.Servico.Valores.Aliquota : Decimal()); },
        [](N &n, int, const QVariant &v) { n.Servico.Valores.Aliquota = DecimalLido(v); });
    CampoDoLeiaute deducoes = ValorDe(
        u"ws_001_in_nfse_valor_deducoes"_s, TVIVoTipoCampo::tcDe2, 1, 18, 0,
        [](const N &n, int) { return QVariant::fromValue(n.Servico.Valores.ValorDeducoes); },
        [](N &n, int, const QVariant &v) { n.Servico.Valores.ValorDeducoes = DecimalLido(v); });
    // The taker's kind is derived from the number of digits in the document: an 11-digit CPF is
    // below 12 and gives "F", a 14-digit CNPJ gives "J", and an empty document gives "F" too. The
    // e-mail option likewise follows from whether the taker has an address.
    return {
        // The login's place in the document: the message fills it, so the
        // RPS kept and saved never holds the password or the key.
        fixo(u"ws_001_in_prest_insc_seq"_s, 1, 8, [](const N &) { return kMascara; }),
        texto(u"ws_001_in_prest_cnpj"_s, 14, 14, [](N &n) -> QString & { return n.Prestador.IdentificacaoPrestador.CpfCnpj; }, true),
        fixo(u"ws_001_in_prest_ws_senha"_s, 1, 20, [](const N &) { return kMascara; }),
        fixo(u"ws_001_in_prest_ws_token"_s, 1, 20, [](const N &) { return kMascara; }),
        fixo(u"ws_001_in_tom_nat"_s, 1, 1,
             [](const N &n) { return vx::TextFold::digitsOnly(n.Tomador.IdentificacaoTomador.CpfCnpj).size() < 12 ? u"F"_s : u"J"_s; }),
        texto(u"ws_001_in_tom_cpf_cnpj"_s, 11, 14, [](N &n) -> QString & { return n.Tomador.IdentificacaoTomador.CpfCnpj; }, true),
        texto(u"ws_001_in_tom_nome_rso"_s, 1, 50, [](N &n) -> QString & { return n.Tomador.RazaoSocial; }),
        texto(u"ws_001_in_tom_end_log_tip"_s, 1, 3, [](N &n) -> QString & { return n.Tomador.Endereco.TipoLogradouro; }),
        texto(u"ws_001_in_tom_end_log_des"_s, 1, 50, [](N &n) -> QString & { return n.Tomador.Endereco.Endereco; }),
        texto(u"ws_001_in_tom_end_nro"_s, 1, 5, [](N &n) -> QString & { return n.Tomador.Endereco.Numero; }),
        texto(u"ws_001_in_tom_end_compl"_s, 1, 20, [](N &n) -> QString & { return n.Tomador.Endereco.Complemento; }),
        texto(u"ws_001_in_tom_end_bairro"_s, 1, 20, [](N &n) -> QString & { return n.Tomador.Endereco.Bairro; }),
        texto(u"ws_001_in_tom_end_cidade"_s, 1, 50, [](N &n) -> QString & { return n.Tomador.Endereco.xMunicipio; }),
        texto(u"ws_001_in_tom_end_uf"_s, 2, 2, [](N &n) -> QString & { return n.Tomador.Endereco.UF; }),
        texto(u"ws_001_in_tom_end_cep"_s, 8, 8, [](N &n) -> QString & { return n.Tomador.Endereco.CEP; }),
        texto(u"ws_001_in_tom_e_mail"_s, 1, 100, [](N &n) -> QString & { return n.Tomador.Contato.Email; }, false, 0),
        texto(u"ws_001_in_nfse_cod_atividade"_s, 1, 4, [](N &n) -> QString & { return n.Servico.ItemListaServico; }),
        ValorDe(
            u"ws_001_in_nfse_desc_resumida"_s, TVIVoTipoCampo::tcStr, 1, 100, 1,
            [](const N &n, int) { return QVariant(n.OutrasInformacoes.isEmpty() ? u"VIDE DESCRICAO DETALHADA"_s : n.OutrasInformacoes); },
            [](N &n, int, const QVariant &v) {
                // The stock sentence is written when the note has no other information, so it is
                // read back as empty; otherwise it would turn into the note's own text.
                n.OutrasInformacoes = v.toString() == u"VIDE DESCRICAO DETALHADA"_s ? QString() : v.toString();
            }),
        ValorDe(
            u"ws_001_in_nfse_desc_detalhada"_s, TVIVoTipoCampo::tcStr, 1, 1000, 1,
            [](const N &n, int) { return QVariant(n.Servico.Discriminacao); },
            [](N &n, int, const QVariant &v) { n.Servico.Discriminacao = v.toString().replace(u';', u"\r\n"_s); }),
        ValorDe(
            u"ws_001_in_nfse_valor_bruto"_s, TVIVoTipoCampo::tcDe2, 1, 18, 1,
            [](const N &n, int) { return QVariant::fromValue(n.Servico.Valores.ValorServicos); },
            [](N &n, int, const QVariant &v) { n.Servico.Valores.ValorServicos = DecimalLido(v); }),
        deducoes,
        fixo(u"ws_001_in_nfse_local_retencao"_s, 1, 1, [](const N &n) { return LocalDaRetencao(n); }),
        aliquota,
        fixo(u"ws_001_in_nfse_opcao_envio_e_mail"_s, 1, 1, [](const N &n) { return n.Tomador.Contato.Email.isEmpty() ? u"N"_s : u"S"_s; }),
        fixo(u"ws_001_in_opcao_execucao"_s, 1, 1, [homologacao](const N &) { return homologacao ? u"T"_s : u"D"_s; }),
    };
}

// Turns each line break into the character reference for a line feed. Blank text is returned
// untouched, and the second argument is not used.
QString TVIVoNFSeProviderSiappa::AjustarQuebraDeLinha(const QString &texto, const QString &) const
{
    if (texto.trimmed().isEmpty())
        return texto;
    QString t = texto;
    // The CR LF pair goes first so that it counts as one break: "a", CR LF, "b", CR, "c" becomes
    // "a&#10;b&#10;c". Replaced singly, the pair would give two.
    t.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n').replace(u'\n', u"&#10;"_s);
    // Undoes double escaping, in this order: "&amp;amp;#10;" first becomes "&amp;#10;", which the
    // second replacement then turns into "&#10;".
    return t.replace(u"&amp;amp;"_s, u"&amp;"_s).replace(u"&amp;#10;"_s, u"&#10;"_s);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderSiappa::CriarTransporte()
{
    const auto &e = Configuracoes().Geral().Emitente;
    // The certificate choice is put on the shared connection before the transport that uses it is
    // created.
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    return std::make_unique<TransporteSoapProprio>(m_ssl, QStringList{}, QString(), QStringList{e.WSSenha(), e.WSChaveAutoriz()});
}

// The trailing argument is handed on to the writer's constructor as its environment flag.
bool TVIVoNFSeProviderSiappa::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    return EscreverComEscritor<TNFSeW_Siappa>(*this, nfse, xml, alertas, homologacao());
}

// The root element decides how the document is read: an RPS through the field table, a query item
// through its few fields, and anything else as the city's full note. It returns true on every
// path, so the caller cannot tell from the result whether fields were found.
bool TVIVoNFSeProviderSiappa::LerDocumento(const QString &xml, TNFSe &n, TtpXML &tipo, QString &xmlTratado,
                                           TImpressaoDaNota &)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode &raiz = RaizDoDocumento(doc, xml);
    xmlTratado = xml;
    if (raiz.LocalName() == u"Sdt_ws_001_in_gera_nfse_token"_s) {
        tipo = TtpXML::txmlRPS;
        // The login fields of a saved RPS hold the mask and are skipped, because their table
        // entries have no effect when read.
        LerCampos(raiz, TabelaDoRps(homologacao()), n);
        return true;
    }
    tipo = TtpXML::txmlNFSe;
    // The note as the query gives it, or the city's NFS_E_XML document.
    if (raiz.LocalName() == u"Sdt_ws_003_out_cons_nfse_token"_s) {
        n.Numero = TextoDoFilho(raiz, u"ws_003_out_nfse_numero"_s);
        n.CodigoVerificacao = TextoDoFilho(raiz, u"ws_003_out_nfse_cod_validacao"_s);
        // An ampersand still escaped after parsing is restored, so "x=1&amp;y=2" becomes "x=1&y=2"
        // and the link can be opened.
        n.Link = TextoDoFilho(raiz, u"ws_003_out_nfse_url_emissao"_s).replace(u"&amp;"_s, u"&"_s);
        n.DataEmissao = dataHora(TextoDoFilho(raiz, u"ws_003_out_nfse_data_hora"_s), u"dd/MM/yyyy HH:mm:ss"_s);
        return true;
    }
    // Both the header and the record are needed. Without either one the note stays as it was,
    // apart from the type already set to NFS-e.
    const TVIVoXmlNode *cab = raiz.Childrens().FindAnyNs(u"cabecalho"_s);
    const TVIVoXmlNode *det = raiz.Childrens().FindAnyNs(u"Detalhes_NFS_e"_s);
    const TVIVoXmlNode *reg = det ? det->Childrens().FindAnyNs(u"Reg_NFS_E"_s) : nullptr;
    if (!cab || !reg)
        return true;
    auto t = [reg](const char16_t *e) { return TextoDoFilho(*reg, QString::fromUtf16(e)); };
    // Amounts may use a decimal comma: "150,75" is parsed as 150.75. Missing or unreadable text
    // gives zero instead of failing.
    auto d2 = [&](const char16_t *e) { return Decimal::parse(t(e).replace(u',', u'.')).value_or(Decimal()); };
    n.Prestador.IdentificacaoPrestador.CpfCnpj = TextoDoFilho(*cab, u"Cab_CNPJ"_s);
    // The document's registration time serves as both the emission date and the competence.
    n.DataEmissao = n.Competencia = dataHora(t(u"NFS_E_DATA_HORA_CAD"), u"dd/MM/yyyy HH:mm:ss"_s);
    n.Numero = t(u"NFS_E_NRO");
    n.SeriePrestacao = t(u"NFS_E_SERIE");
    n.CodigoVerificacao = t(u"NFS_E_COD_VALIDACAO");
    // Only the exact status "C" marks the note as cancelled; any other value, even an empty one,
    // is taken as normal.
    n.SituacaoNfse = t(u"NFS_E_STATUS") == u"C"_s ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal;
    n.Tomador.IdentificacaoTomador.CpfCnpj = t(u"NFS_E_TOM_CPF_CNPJ");
    n.Tomador.RazaoSocial = t(u"NFS_E_TOM_NOME_RSO");
    n.Tomador.Endereco.TipoLogradouro = t(u"NFS_E_TOM_END_TLG");
    n.Tomador.Endereco.Endereco = t(u"NFS_E_TOM_END_LOG");
    n.Tomador.Endereco.Numero = t(u"NFS_E_TOM_END_NRO");
    n.Tomador.Endereco.Complemento = t(u"NFS_E_TOM_END_COM");
    n.Tomador.Endereco.Bairro = t(u"NFS_E_TOM_END_BAI");
    n.Tomador.Endereco.CEP = t(u"NFS_E_TOM_END_CEP");
    n.Tomador.Endereco.xMunicipio = t(u"NFS_E_TOM_END_CID");
    n.Tomador.Endereco.UF = t(u"NFS_E_TOM_END_UF");
    n.Tomador.Endereco.xPais = t(u"NFS_E_TOM_PAIS_NOM");
    // Reverses what the writer did to the description: each semicolon becomes a line break again.
    n.Servico.Discriminacao = t(u"NFS_E_DES_DET").replace(u';', u"\r\n"_s);
    TValores &v = n.Servico.Valores;
    // The gross value is used as the net value as well, with nothing deducted.
    v.ValorServicos = v.ValorLiquidoNfse = d2(u"NFS_E_VLR_BRUTO");
    v.ValorIss = d2(u"NFS_E_VLR_ISSQN");
    v.BaseCalculo = d2(u"NFS_E_VLR_BASE_CALC");
    v.Aliquota = d2(u"NFS_E_ALQ_APL");
    // The discounts are not read from this document, so the total uses whatever the note already
    // held: gross 100.00 with a conditional discount of 10.00 gives 90.00.
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    n.OutrasInformacoes = t(u"NFS_E_DES_RES").replace(u';', u"\r\n"_s);
    // The items the shop listed in the description, and the link.
    CompletarNotaDevolvida(*this, n, {.descricaoDoServico = false});
    return true;
}

// Builds the login elements for one operation, their names starting with its prefix: "ws_003"
// gives "ws_003_in_prest_cnpj". The token request, "Ws_000", goes without the token element. The
// comparison is case-sensitive, so the prefix must be spelled with its capital.
QString TVIVoNFSeProviderSiappa::credenciais(const QString &prefixo)
{
    const auto &e = Configuracoes().Geral().Emitente;
    auto el = [&prefixo](const QString &nome, const QString &valor) {
        return u"<"_s + prefixo + nome + u">"_s + EscaparValor(valor) + u"</"_s + prefixo + nome + u">"_s;
    };
    return el(u"_in_prest_insc_seq"_s, e.WSUser) + el(u"_in_prest_cnpj"_s, vx::TextFold::digitsOnly(e.CNPJ)) +
           el(u"_in_prest_ws_senha"_s, e.WSSenha()) +
           (prefixo == u"Ws_000"_s ? QString() : el(u"_in_prest_ws_token"_s, e.WSChaveAutoriz()));
}

// Puts the real login in place of the mask just before sending. The work is done on a copy of the
// RPS text, so the credentials end up in the outgoing message and not in the parameters received.
void TVIVoNFSeProviderSiappa::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &p)
{
    const auto &e = Configuracoes().Geral().Emitente;
    // Matches the whole element, tags included, so a mask-like text elsewhere in the RPS is left
    // alone. The tags must be unprefixed and without attributes, or nothing is replaced. The value
    // is escaped because a password may contain characters such as "&" or "<".
    auto trocar = [](QString &xml, const QString &nome, const QString &valor) {
        xml.replace(u"<"_s + nome + u">"_s + kMascara + u"</"_s + nome + u">"_s,
                    u"<"_s + nome + u">"_s + EscaparValor(valor) + u"</"_s + nome + u">"_s);
    };
    QString xml = p.Xml;
    trocar(xml, u"ws_001_in_prest_insc_seq"_s, e.WSUser);
    trocar(xml, u"ws_001_in_prest_ws_senha"_s, e.WSSenha());
    trocar(xml, u"ws_001_in_prest_ws_token"_s, e.WSChaveAutoriz());
    r.ArquivoEnvio = envolver(u"ws_gera_nfse_token"_s, xml);
}

// Records an error for each reply item that was refused. With no such item it adds nothing, and
// the callers report the missing element themselves.
void TVIVoNFSeProviderSiappa::LerMensagens(const TVIVoXmlNode &raiz, TNFSeWebserviceResponse &r, const QString &elemento,
                                           const QString &prefixo)
{
    std::vector<const TVIVoXmlNode *> itens;
    // The item may be the root itself or one of its direct children, so both places are searched.
    if (raiz.LocalName() == elemento)
        itens.push_back(&raiz);
    for (const TVIVoXmlNode *i : raiz.Childrens().FindAllAnyNs(elemento))
        itens.push_back(i);
    for (const TVIVoXmlNode *i : itens) {
        QString status = TextoDoFilho(*i, prefixo + u"_out_status_retorno"_s);
        // A reply without a status is judged by its token: a filled token makes the status
        // non-empty and counts as accepted. An item with neither, or with status "N", is a
        // refusal.
        if (status.isEmpty())
            status = TextoDoFilho(*i, prefixo + u"_out_token"_s);
        if (status.isEmpty() || status == u"N"_s) {
            const QString mensagem = TextoDoFilho(*i, prefixo + u"_out_msg_retorno"_s);
            r.Erro(TextoDoFilho(*i, prefixo + u"_out_codigo_retorno"_s),
                   mensagem.isEmpty() ? u"O sistema da prefeitura recusou o pedido sem dizer o motivo."_s : mensagem);
        }
    }
}

// Parses the reply and runs LerMensagens on its root, so the refusals are already in r.Erros when
// the handlers look for their element. The node returned is part of doc, which is why each handler
// declares the document itself and keeps it alive while reading.
const TVIVoXmlNode *TVIVoNFSeProviderSiappa::lerResposta(vx::dfe::TVIVoXmlDocument &doc, TNFSeWebserviceResponse &r,
                                                         const QString &elemento, const QString &prefixo)
{
    return LerRespostaXml(doc, r, [&](const TVIVoXmlNode &raiz) { LerMensagens(raiz, r, elemento, prefixo); });
}

void TVIVoNFSeProviderSiappa::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    const QString elemento = u"Sdt_ws_001_out_gera_nfse_token"_s;
    if (const TVIVoXmlNode *raiz = lerResposta(doc, r, elemento, u"ws_001"_s)) {
        // Accepts the reply element as the root or as a direct child of it.
        const TVIVoXmlNode *s = raiz->LocalName() == elemento ? raiz : raiz->Childrens().FindAnyNs(elemento);
        if (!s) {
            // X999 is added only when no other error exists, so it does not cover up a more
            // precise message.
            if (r.Erros.isEmpty())
                r.Erro(u"X999"_s, u"Erro de Conexão: Webservice não retornou informações"_s);
        } else {
            r.NumeroNota = TextoDoFilho(*s, u"ws_001_out_nfse_numero"_s);
            r.Data = dataHora(TextoDoFilho(*s, u"ws_001_out_nfse_data_hora"_s), u"dd/MM/yyyy HH:mm:ss"_s);
            r.CodigoVerificacao = TextoDoFilho(*s, u"ws_001_out_nfse_cod_validacao"_s);
            // The emission response has a CodigoVerificacao of its own that hides the base one.
            // Both are filled so that code holding only the base type sees the code too.
            static_cast<TNFSeWebserviceResponse &>(r).CodigoVerificacao = r.CodigoVerificacao;
            r.Link = TextoDoFilho(*s, u"ws_001_out_nfse_url_emissao"_s).replace(u"&amp;"_s, u"&"_s);
        }
    }
    // Success depends only on the error list; the note's number and link may be filled even when
    // the city refused the request.
    r.Sucesso = r.Erros.isEmpty();
}

// Reports the first missing login item, user before password. The result covers the whole error
// list, so an error recorded earlier also makes it false. The user is tested trimmed, the password
// as typed.
bool TVIVoNFSeProviderSiappa::conferirLogin(TNFSeWebserviceResponse &r)
{
    const auto &e = Configuracoes().Geral().Emitente;
    if (e.WSUser.trimmed().isEmpty())
        r.Erro(u"X119"_s, u"Emitente.WSUser não informado."_s);
    else if (e.WSSenha().isEmpty())
        r.Erro(u"X120"_s, u"Emitente.WSSenha não informada."_s);
    return r.Erros.isEmpty();
}

// Checks the input in a chain, so only the first missing item is reported. The date is required
// because the service takes the note's year and month, which are derived from it.
void TVIVoNFSeProviderSiappa::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r)
{
    const TInfConsultaNFSe &i = r.InfConsultaNFSe;
    if (!i.DataInicial.isValid())
        r.Erro(u"X115"_s, u"Data Inicial não informada."_s);
    else if (i.NumeroIniNFSe.trimmed().isEmpty())
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
    else if (i.CodServ.trimmed().isEmpty())
        r.Erro(u"X123"_s, u"Código do Serviço não informado."_s);
    else if (i.CodVerificacao.trimmed().isEmpty())
        r.Erro(u"X117"_s, u"Código de Verificação/Validação não informado."_s);
    // The login is checked only when the data passed, so the caller gets one problem at a time.
    if (!r.Erros.isEmpty() || !conferirLogin(r))
        return;
    r.Metodo = TMetodo::tmConsultarNFSe;
    auto el = [](const QString &nome, const QString &valor) {
        return u"<ws_003_in_"_s + nome + u">"_s + EscaparValor(valor) + u"</ws_003_in_"_s + nome + u">"_s;
    };
    // The "MM" format keeps the leading zero, so March is sent as "03". The e-mail option is fixed
    // at "N" for queries.
    r.ArquivoEnvio = envolver(
        u"ws_consulta_nfse_token"_s,
        u"<Sdt_ws_003_in_cons_nfse_token>"_s + credenciais(u"ws_003"_s) + el(u"nfse_ano"_s, i.DataInicial.toString(u"yyyy"_s)) +
            el(u"nfse_mes"_s, i.DataInicial.toString(u"MM"_s)) + el(u"nfse_numero"_s, i.NumeroIniNFSe.trimmed()) +
            el(u"nfse_cod_especie"_s, u"10"_s) + el(u"nfse_cod_atividade"_s, i.CodServ.trimmed()) +
            el(u"nfse_cod_validacao"_s, i.CodVerificacao.trimmed()) + el(u"nfse_opcao_envio_e_mail"_s, u"N"_s) +
            el(u"opcao_execucao"_s, homologacao() ? u"T"_s : u"D"_s) + u"</Sdt_ws_003_in_cons_nfse_token>"_s);
}

void TVIVoNFSeProviderSiappa::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    const QString elemento = u"Sdt_ws_003_out_cons_nfse_token"_s;
    if (const TVIVoXmlNode *raiz = lerResposta(doc, r, elemento, u"ws_003"_s)) {
        // Collects the items before anything is loaded, as a reply may hold several notes.
        std::vector<const TVIVoXmlNode *> notas;
        if (raiz->LocalName() == elemento)
            notas.push_back(raiz);
        for (const TVIVoXmlNode *i : raiz->Childrens().FindAllAnyNs(elemento))
            notas.push_back(i);
        if (notas.empty() && r.Erros.isEmpty())
            r.Erro(u"X999"_s, u"Erro de Conexão: Webservice não retornou informações"_s);
        // One refused item is enough to load none of the notes.
        if (r.Erros.isEmpty())
            for (const TVIVoXmlNode *s : notas) {
                // These response fields are overwritten on each pass, so after several notes they
                // describe the last one.
                r.NumeroNota = TextoDoFilho(*s, u"ws_003_out_nfse_numero"_s);
                r.Data = dataHora(TextoDoFilho(*s, u"ws_003_out_nfse_data_hora"_s), u"dd/MM/yyyy HH:mm:ss"_s);
                r.Link = TextoDoFilho(*s, u"ws_003_out_nfse_url_emissao"_s).replace(u"&amp;"_s, u"&"_s);
                // The note is looked up by number first, so that a reply about a note already in
                // the list is matched to it. The item's XML then goes through the loading that
                // LerDocumento serves.
                TNotaFiscal &nota = CarregarXmlNfse(NotasOuFalha().FindByNFSe(r.NumeroNota), s->OuterXml());
                TNFSe &n = nota.NFSe();
                // The next three checks fill gaps only, so values the loading already put in the
                // note are kept.
                if (n.Numero.isEmpty())
                    n.Numero = r.NumeroNota;
                if (n.Link.isEmpty())
                    n.Link = r.Link;
                if (n.CodigoVerificacao.isEmpty())
                    n.CodigoVerificacao = TextoDoFilho(*s, u"ws_003_out_nfse_cod_validacao"_s);
                // The cancellation is recognised by this phrase in the reply's message, compared
                // case-sensitively. Without it the note is marked normal, replacing whatever state
                // it had before.
                const bool cancelada = TextoDoFilho(*s, u"ws_003_out_msg_retorno"_s).contains(u"nfs-e de teste está cancelada"_s);
                n.StatusRps = cancelada ? TStatusRPS::srCancelado : TStatusRPS::srNormal;
                n.SituacaoNfse = cancelada ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal;
            }
    }
    r.Sucesso = r.Erros.isEmpty();
}

// Follows the same chain as the query, with the year and month taken from the note's emission
// date; a note identified only by its number is not enough.
void TVIVoNFSeProviderSiappa::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    const TInfCancelamento &c = r.InfCancelamento;
    if (!c.DataEmissaoNFSe.isValid())
        r.Erro(u"X122"_s, u"Data Emissão da NFSe não informada."_s);
    else if (c.NumeroNFSe.trimmed().isEmpty())
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
    else if (c.CodServ.trimmed().isEmpty())
        r.Erro(u"X123"_s, u"Código do Serviço não informado."_s);
    else if (c.CodVerificacao.trimmed().isEmpty())
        r.Erro(u"X117"_s, u"Código de Verificação/Validação não informado."_s);
    if (!r.Erros.isEmpty() || !conferirLogin(r))
        return;
    auto el = [](const QString &nome, const QString &valor) {
        return u"<ws_002_in_"_s + nome + u">"_s + EscaparValor(valor) + u"</ws_002_in_"_s + nome + u">"_s;
    };
    r.ArquivoEnvio = envolver(
        u"ws_cancela_nfse_token"_s,
        u"<Sdt_ws_002_in_canc_nfse_token>"_s + credenciais(u"ws_002"_s) + el(u"nfse_ano"_s, c.DataEmissaoNFSe.toString(u"yyyy"_s)) +
            el(u"nfse_mes"_s, c.DataEmissaoNFSe.toString(u"MM"_s)) + el(u"nfse_numero"_s, c.NumeroNFSe.trimmed()) +
            el(u"nfse_cod_especie"_s, u"10"_s) + el(u"nfse_cod_atividade"_s, c.CodServ.trimmed()) +
            el(u"nfse_cod_validacao"_s, c.CodVerificacao.trimmed()) + el(u"opcao_execucao"_s, homologacao() ? u"T"_s : u"D"_s) +
            u"</Sdt_ws_002_in_canc_nfse_token>"_s);
}

void TVIVoNFSeProviderSiappa::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    const QString elemento = u"Sdt_ws_002_out_canc_nfse_token"_s;
    if (const TVIVoXmlNode *raiz = lerResposta(doc, r, elemento, u"ws_002"_s)) {
        const TVIVoXmlNode *s = raiz->LocalName() == elemento ? raiz : raiz->Childrens().FindAnyNs(elemento);
        if (!s) {
            if (r.Erros.isEmpty())
                r.Erro(u"X999"_s, u"Erro de Conexão: Webservice não retornou informações"_s);
        } else {
            // The message is kept for refusals as well, so the caller can show the city's reason.
            r.RetCancelamento.MsgCanc = TextoDoFilho(*s, u"ws_002_out_msg_retorno"_s);
            // The time recorded is this machine's current date at midnight, not one given by the
            // service, and it is set only when the cancellation was accepted.
            if (r.Erros.isEmpty())
                r.RetCancelamento.DataHora = QDateTime(QDate::currentDate(), QTime(0, 0));
        }
    }
    r.Sucesso = r.Erros.isEmpty();
}

void TVIVoNFSeProviderSiappa::PrepararGerarToken(TNFSeGerarTokenResponse &r)
{
    // Cleared first because conferirLogin answers for the whole list: an error left from an
    // earlier call would stop the request although the login is complete.
    r.Erros.clear();
    if (!conferirLogin(r))
        return;
    // This operation has no enclosing Sdt element; its fields sit directly inside the Execute
    // element.
    r.ArquivoEnvio = envolver(u"ws_gera_token"_s, credenciais(u"Ws_000"_s) + u"<Ws_000_in_opc_execucao>"_s +
                                                      (homologacao() ? u"T"_s : u"D"_s) + u"</Ws_000_in_opc_execucao>"_s);
}

void TVIVoNFSeProviderSiappa::TratarRetornoGerarToken(TNFSeGerarTokenResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    // The reply is the Execute response element itself, and its fields carry the "Ws_000" prefix.
    const QString elemento = u"ws_gera_token.ExecuteResponse"_s;
    if (const TVIVoXmlNode *raiz = lerResposta(doc, r, elemento, u"Ws_000"_s)) {
        const TVIVoXmlNode *s = raiz->LocalName() == elemento ? raiz : raiz->Childrens().FindAnyNs(elemento);
        if (!s) {
            if (r.Erros.isEmpty())
                r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        } else {
            // LerMensagens has usually reported an empty token already, since it falls back to the
            // token when there is no status. The check below covers a reply whose status was
            // accepted but whose token is empty.
            r.Token = TextoDoFilho(*s, u"Ws_000_out_token"_s);
            // The expiry is read without seconds, unlike the other dates of this service; text
            // that also has seconds would give an invalid date.
            r.DataExpiracao = dataHora(TextoDoFilho(*s, u"Ws_000_out_data_expiracao"_s), u"dd/MM/yyyy HH:mm"_s);
            // A reply without its token is no token.
            if (r.Token.isEmpty() && r.Erros.isEmpty())
                r.Erro(u"X213"_s, u"Não foi retornado nenhum Token."_s);
        }
    }
    r.Sucesso = r.Erros.isEmpty();
}

} // namespace vx::nfse
