/*
 * Sends service notes to a city's REST system: it writes each RPS as a notafiscal XML document,
 * logs in for a bearer token, and reads back the issued note. One field table drives both the
 * writer and the reader. Each operation is a pair of methods: the preparing one checks its input,
 * gets a token if none is held and sets path, method, type and token use in members;
 * CriarTransporte then builds the transport from those members, and the treating one turns the
 * reply into errors or data. Preparation therefore has to come before the transport, and the token
 * is state shared by all operations.
 */
#include "fiscal/nfse/providers/SigISSWeb/ProvedorSigISSWeb.h"

#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "core/net/OrderedJson.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TransporteNFSe.h"
#include "fiscal/nfse/providers/comum/CampoCalculado.h"
#include "fiscal/nfse/providers/comum/CompletarNotaDevolvida.h"
#include "fiscal/nfse/providers/comum/ConferenciaDoPedido.h"
#include "fiscal/nfse/providers/comum/EscritorDeUmaTabela.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteRestDaCidade.h"
#include "fiscal/nfse/providers/comum/TransporteSoapProprio.h"

#include <QRegularExpression>
#include <QUrl>

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace vx::nfse {

namespace {

// The system reports success as an item in its error list, so LerMensagens compares each
// description with this text exactly and drops the match.
const QString kSucesso = u"Operação concluída com sucesso"_s;
// Put once at the head of a document, after the writer's own declaration has been stripped from
// each note.
const QString kDeclaracao = u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"_s;

using Campo = QString &(*)(TNFSe &);

// Builds a text field from one accessor that returns a reference to the member, so the same
// function serves for writing and for reading. The occurrence comes last here, and can be left
// out, but goes before the accessor in CampoDeTexto.
CampoDoLeiaute texto(const QString &elemento, int min, int max, Campo campo, int ocorrencia = 1)
{
    return CampoDeTexto(elemento, min, max, ocorrencia, campo);
}

// Builds a two-decimal amount field on a member of Valores. With ler false the element is still
// written but its value is ignored when a document is read.
CampoDoLeiaute decimal(const QString &elemento, Decimal TValores::*campo, bool ler = true)
{
    return ValorDe(
        elemento, TVIVoTipoCampo::tcDe2, 1, 15, 1, [campo](const TNFSe &n, int) { return QVariant::fromValue(n.Servico.Valores.*campo); },
        [campo, ler](TNFSe &n, int, const QVariant &v) {
            if (!ler)
                return;
            // Replies carry decimal commas, so text is turned to a point before conversion:
            // "150,75" becomes "150.75". A value that is not a string goes to DecimalLido as it
            // is.
            QVariant lido = v;
            if (lido.metaType().id() == QMetaType::QString)
                lido = QString(lido.toString()).replace(u',', u'.');
            n.Servico.Valores.*campo = DecimalLido(lido);
        });
}

// Gives "0" for code 1058 and "1" for every other code, zero included, so the country code must be
// filled for the flag to come out as "0".
QString pais(int codigo) { return codigo == 1058 ? u"0"_s : u"1"_s; }

// The indicators of the tax-reform group: "1" for yes, "0" for no.
CampoDoLeiaute indicador(const QString &elemento, TIndicador TIBSCBSDPS::*campo)
{
    // Reading is strict about "1": any other text, an empty one included, becomes tiNao.
    return CampoCalculado(
        elemento, 1, 1, [campo](const TNFSe &n) { return n.IBSCBS.*campo == TIndicador::tiSim ? u"1"_s : u"0"_s; },
        [campo](TNFSe &n, const QString &v) { n.IBSCBS.*campo = v == u"1" ? TIndicador::tiSim : TIndicador::tiNao; });
}

// The wire of the system: the operation's base address and the path the
// preparation chose, its method and type, the bearer token when the call
// takes one. The login's reply keeps its token out of what may be saved.
class TransporteSigISSWeb : public ITransporteNFSe
{
public:
    // The SSL object is held by reference and must outlive the transport. An empty aoEntrar marks
    // a call that is not a login, and segredos lists the texts to be masked in the kept copy of
    // the request.
    TransporteSigISSWeb(vx::dfe::TDFeSSL &ssl, QString caminho, QByteArray metodo, QString mimeType, QString token,
                        std::function<void(const QString &)> aoEntrar, QStringList segredos)
        : m_ssl(ssl), m_caminho(std::move(caminho)), m_metodo(std::move(metodo)), m_mimeType(std::move(mimeType)),
          m_token(std::move(token)), m_aoEntrar(std::move(aoEntrar)), m_segredos(std::move(segredos))
    {
    }
    QString Enviar(const ChamadaNFSe &c) override
    {
        const bool get = m_metodo == "GET";
        // The kept copy of the request has the secrets masked, while the body built below from the
        // same message goes out unmasked. A GET has no body, so nothing is kept for it.
        m_envio = get ? QString() : QString::fromUtf8(Mascarar(c.Mensagem.toUtf8(), m_segredos));
        m_retorno.clear();
        // The SSL object is shared with other calls, so the certificate is switched off again at
        // every send.
        m_ssl.UseCertificateHTTP = false;
        // The body's encoding follows its type: the XML of the notes goes out in Windows-1252, the
        // JSON of the login in UTF-8.
        const QByteArray corpo = get ? QByteArray()
                                 : m_mimeType == u"text/xml"_s ? ParaWindows1252(c.Mensagem)
                                                               : c.Mensagem.toUtf8();
        // The path is appended with no separator, and the paths set in this code start without a
        // slash, so the base address has to end with one.
        m_retorno = EnviarComMetodo(m_ssl, m_metodo, {}, corpo, c.URL + m_caminho, m_mimeType.toUtf8(), m_token);
        VerificarStatusHttp(m_ssl.HTTPResultCode(), c.URL, m_retorno);
        QString retorno = RemoverDeclaracaoXml(m_retorno.trimmed());
        // Only a login passes a callback. The token is taken from the descricao element, or from
        // the whole trimmed reply when there is none, whatever the letter case or prefix of the
        // tag.
        if (m_aoEntrar) {
            static const QRegularExpression descricao(u"<(?:\\w+:)?descricao>(.*)</(?:\\w+:)?descricao>"_s,
                                                      QRegularExpression::CaseInsensitiveOption |
                                                          QRegularExpression::DotMatchesEverythingOption);
            const auto m = descricao.match(retorno);
            const QString token = (m.hasMatch() ? m.captured(1) : retorno).trimmed();
            // A login text without "Bearer" is a refusal and passes through untouched, so that its
            // message can be read. With it, the whole text is kept as the token: "Bearer abc" is
            // handed on with its prefix.
            if (token.contains(u"Bearer"_s)) {
                m_aoEntrar(token);
                // The token is masked in the returned text and in the kept reply alike, since both
                // can end up in files; from here on the callback is the one way to get it.
                retorno.replace(token, u"********"_s);
                m_retorno.replace(token, u"********"_s);
            }
        }
        return retorno;
    }

private:
    vx::dfe::TDFeSSL &m_ssl;
    QString m_caminho;
    QByteArray m_metodo;
    QString m_mimeType, m_token;
    // Empty except on a login call, where it stores the token in the provider.
    std::function<void(const QString &)> m_aoEntrar;
    QStringList m_segredos;
};

} // namespace

TVIVoNFSeProviderSigISSWeb::TVIVoNFSeProviderSigISSWeb(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorProprioDoRpsComoEscrito(c, ssl, d, DefinicaoPadrao())
{
    // These settings are fixed by the system and are put over what the definition brought: notes
    // go one at a time and the certificate is not used for HTTP.
    ConfigGeral().UseCertificateHTTP = false;
    ConfigGeral().ModoEnvio = TmodoEnvio::meUnitario;
    // The same mark that the writer puts in place of line breaks and that the reader of descricao
    // turns back into CR LF.
    ConfigGeral().QuebradeLinha = u"|"_s;
    ConfigGeral().ConsultaLote = false;
    ConfigGeral().ConsultaNFSe = false;
    // The cancellation address carries the reason as a path segment, so a cancellation needs one.
    ConfigGeral().CancPreencherMotivo = true;
    ConfigGeral().Identificador.clear();
}

// Static because the constructor passes its result to the base class before this object exists.
QString TVIVoNFSeProviderSigISSWeb::DefinicaoPadrao()
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderSigISSWeb"));
}

void TVIVoNFSeProviderSigISSWeb::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderSigISSWeb>(u"TVIVoNFSeProviderSigISSWeb"_s);
}

// Encodes a value as one segment of an address. A slash becomes %2F and a space %20, so a reason
// such as "valor/data" cannot split the path. The encoded result is plain ASCII, which makes the
// Latin-1 conversion lossless.
QString TVIVoNFSeProviderSigISSWeb::Segmento(const QString &valor)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(valor));
}

// The one description of the note's fields, used by GerarXml to write and by LerDocumento to read,
// so a change here alters both directions. The fixed fields come first; the groups for
// construction work, intermediary, tax reform and recipient are appended in that order, each field
// carrying its group's condition in quando. Fields built without a reader, such as exterior_dest,
// are written from the note, and what the reader needs of them is worked out in LerDocumento.
TabelaDeCampos TVIVoNFSeProviderSigISSWeb::TabelaDaNota()
{
    using N = TNFSe;
    using V = TValores;
    // Reading turns each "|" into a line break. The opposite step is not here but in GerarXml,
    // which changes the text before the table runs.
    CampoDoLeiaute descricao = ValorDe(
        u"descricao"_s, TVIVoTipoCampo::tcStr, 1, 100, 1, [](const N &n, int) { return QVariant(n.Servico.Discriminacao); },
        [](N &n, int, const QVariant &v) { n.Servico.Discriminacao = v.toString().replace(u'|', u"\r\n"_s); });
    CampoDoLeiaute data = ValorDe(
        u"data_emissao"_s, TVIVoTipoCampo::tcDatVcto, 10, 10, 1, [](const N &n, int) { return QVariant(n.DataEmissao); },
        [](N &n, int, const QVariant &v) {
            // The value may arrive as dd/MM/yyyy text or as a date-time already converted; either
            // way the time is dropped and set to midnight. Text in another format gives an invalid
            // date.
            const QDate d = v.metaType().id() == QMetaType::QString ? QDate::fromString(v.toString(), u"dd/MM/yyyy"_s)
                                                                    : v.toDateTime().date();
            n.DataEmissao = QDateTime(d, QTime(0, 0));
        });
    CampoDoLeiaute fone = texto(u"fone_destinatario"_s, 1, 10, [](N &n) -> QString & { return n.Tomador.Contato.Telefone; }, 0);
    TabelaDeCampos t{
        texto(u"cnpj_cpf_prestador"_s, 11, 14, [](N &n) -> QString & { return n.Prestador.IdentificacaoPrestador.CpfCnpj; }),
        CampoCalculado(u"exterior_dest"_s, 1, 1, [](const N &n) { return n.Tomador.IdentificacaoTomador.Nif.isEmpty() ? u"0"_s : u"1"_s; }),
        CampoCalculado(
            u"cnpj_cpf_destinatario"_s, 11, 14,
            [](const N &n) {
                // A customer with a Nif is sent with it in place of CpfCnpj, by the same test that
                // sets exterior_dest to "1". Reading puts whatever came into CpfCnpj.
                return n.Tomador.IdentificacaoTomador.Nif.isEmpty() ? n.Tomador.IdentificacaoTomador.CpfCnpj
                                                                    : n.Tomador.IdentificacaoTomador.Nif;
            },
            [](N &n, const QString &v) { n.Tomador.IdentificacaoTomador.CpfCnpj = v; }),
        CampoCalculado(u"pessoa_destinatario"_s, 1, 1,
                       [](const N &n) { return n.Tomador.IdentificacaoTomador.Tipo == TTipoPessoa::tpPF ? u"F"_s : u"J"_s; }),
        texto(u"ie_destinatario"_s, 1, 16, [](N &n) -> QString & { return n.Tomador.IdentificacaoTomador.InscricaoEstadual; }),
        texto(u"im_destinatario"_s, 1, 16, [](N &n) -> QString & { return n.Tomador.IdentificacaoTomador.InscricaoMunicipal; }),
        texto(u"razao_social_destinatario"_s, 1, 60, [](N &n) -> QString & { return n.Tomador.RazaoSocial; }),
        texto(u"endereco_destinatario"_s, 1, 60, [](N &n) -> QString & { return n.Tomador.Endereco.Endereco; }),
        texto(u"numero_ende_destinatario"_s, 1, 10, [](N &n) -> QString & { return n.Tomador.Endereco.Numero; }),
        texto(u"complemento_ende_destinatario"_s, 1, 60, [](N &n) -> QString & { return n.Tomador.Endereco.Complemento; }),
        texto(u"bairro_destinatario"_s, 1, 60, [](N &n) -> QString & { return n.Tomador.Endereco.Bairro; }),
        texto(u"cep_destinatario"_s, 1, 8, [](N &n) -> QString & { return n.Tomador.Endereco.CEP; }),
        texto(u"cidade_destinatario"_s, 1, 60, [](N &n) -> QString & { return n.Tomador.Endereco.xMunicipio; }),
        texto(u"uf_destinatario"_s, 2, 2, [](N &n) -> QString & { return n.Tomador.Endereco.UF; }),
        texto(u"pais_destinatario"_s, 1, 60, [](N &n) -> QString & { return n.Tomador.Endereco.xPais; }),
        fone,
        texto(u"email_destinatario"_s, 1, 100, [](N &n) -> QString & { return n.Tomador.Contato.Email; }),
        decimal(u"valor_nf"_s, &V::ValorServicos),
        decimal(u"deducao"_s, &V::ValorDeducoes),
        ValorDe(
            u"valor_servico"_s, TVIVoTipoCampo::tcDe2, 1, 15, 1,
            [](const N &n, int) {
                // With the tax withheld the value is worked out from services and deductions:
                // 1000,00 less 100,00 gives 900,00. In the other cases the note's own
                // ValorLiquidoNfse is written, so it must be filled beforehand.
                const V &v = n.Servico.Valores;
                return QVariant::fromValue(v.IssRetido == TnfseSituacaoTributaria::stRetencao ? v.ValorServicos - v.ValorDeducoes
                                                                                              : v.ValorLiquidoNfse);
            },
            [](N &n, int, const QVariant &v) {
                // Same comma handling as in decimal. For an issued note the value stored here is
                // replaced later by the net amount that LerDocumento calculates.
                QVariant lido = v;
                if (lido.metaType().id() == QMetaType::QString)
                    lido = QString(lido.toString()).replace(u',', u'.');
                n.Servico.Valores.ValorLiquidoNfse = DecimalLido(lido);
            }),
        data,
        texto(u"forma_de_pagamento"_s, 1, 100, [](N &n) -> QString & { return n.Servico.xFormaPagamento; }),
        descricao,
        CampoCalculado(
            u"id_codigo_servico"_s, 1, 5,
            [](const N &n) { return TNFSeWClass::FormatarItemServico(n.Servico.ItemListaServico, TFormatoItemListaServico::filsComFormatacao); },
            [](N &n, const QString &v) { n.Servico.ItemListaServico = v; }),
        CampoCalculado(u"cancelada"_s, 1, 1, [](const N &) { return u"N"_s; }),
        CampoCalculado(
            u"iss_retido"_s, 1, 1,
            [](const N &n) {
                // Any situation without a letter of its own is written as "N".
                switch (n.Servico.Valores.IssRetido) {
                case TnfseSituacaoTributaria::stRetencao: return u"S"_s;
                case TnfseSituacaoTributaria::stRetidoForaMunicipio: return u"F"_s;
                case TnfseSituacaoTributaria::stDevidoForaMunicipioNaoRetido: return u"D"_s;
                default: return u"N"_s;
                }
            },
            [](N &n, const QString &v) {
                // The reverse of the letters above; an unknown or empty letter reads as stNormal.
                // LerDocumento relies on this value for the withheld tax and the nature of the
                // operation.
                n.Servico.Valores.IssRetido = v == u"S"_s   ? TnfseSituacaoTributaria::stRetencao
                                              : v == u"F"_s ? TnfseSituacaoTributaria::stRetidoForaMunicipio
                                              : v == u"D"_s ? TnfseSituacaoTributaria::stDevidoForaMunicipioNaoRetido
                                                            : TnfseSituacaoTributaria::stNormal;
            }),
        decimal(u"aliq_iss"_s, &V::Aliquota),
        decimal(u"valor_iss"_s, &V::ValorIss),
        decimal(u"bc_pis"_s, &V::BaseCalculo), decimal(u"aliq_pis"_s, &V::AliquotaPis), decimal(u"valor_pis"_s, &V::ValorPis),
        decimal(u"bc_cofins"_s, &V::BaseCalculo), decimal(u"aliq_cofins"_s, &V::AliquotaCofins),
        decimal(u"valor_cofins"_s, &V::ValorCofins),
        decimal(u"bc_csll"_s, &V::BaseCalculo), decimal(u"aliq_csll"_s, &V::AliquotaCsll), decimal(u"valor_csll"_s, &V::ValorCsll),
        decimal(u"bc_irrf"_s, &V::BaseCalculo), decimal(u"aliq_irrf"_s, &V::AliquotaIr), decimal(u"valor_irrf"_s, &V::ValorIr),
        decimal(u"bc_inss"_s, &V::BaseCalculo), decimal(u"aliq_inss"_s, &V::AliquotaInss), decimal(u"valor_inss"_s, &V::ValorInss),
        texto(u"sistema_gerador"_s, 1, 60, [](N &n) -> QString & { return n.verAplic; }),
        texto(u"serie_rps"_s, 1, 10, [](N &n) -> QString & { return n.IdentificacaoRps.Serie; }),
        texto(u"rps"_s, 1, 10, [](N &n) -> QString & { return n.IdentificacaoRps.Numero; }),
        texto(u"codigo_nbs"_s, 1, 12, [](N &n) -> QString & { return n.Servico.CodigoNBS; }),
        CampoCalculado(u"exterior_prestacao_servico"_s, 1, 1, [](const N &n) { return pais(n.Servico.CodigoPais); }),
        texto(u"pais_local_prest"_s, 1, 60, [](N &n) -> QString & { return n.Servico.xPais; }),
        texto(u"cidade_local_prest"_s, 1, 60, [](N &n) -> QString & { return n.Servico.MunicipioPrestacaoServico; }),
        texto(u"uf_local_prest"_s, 2, 2, [](N &n) -> QString & { return n.Servico.UFPrestacao; }),
    };
    // The two fields for a work abroad, city and region, have no source in the note and are always
    // produced empty.
    TabelaDeCampos obra{
        texto(u"cep_obra"_s, 9, 9, [](N &n) -> QString & { return n.ConstrucaoCivil.Endereco.CEP; }),
        texto(u"cidade_obra"_s, 1, 60, [](N &n) -> QString & { return n.ConstrucaoCivil.Endereco.xMunicipio; }),
        texto(u"uf_obra"_s, 2, 2, [](N &n) -> QString & { return n.ConstrucaoCivil.Endereco.UF; }),
        texto(u"bairro_obra"_s, 1, 60, [](N &n) -> QString & { return n.ConstrucaoCivil.Endereco.Bairro; }),
        texto(u"logradouro_obra"_s, 1, 60, [](N &n) -> QString & { return n.ConstrucaoCivil.Endereco.Endereco; }),
        texto(u"logradouro_numero_obra"_s, 1, 10, [](N &n) -> QString & { return n.ConstrucaoCivil.Endereco.Numero; }),
        texto(u"insc_imobiliaria_fiscal_obra"_s, 1, 60, [](N &n) -> QString & { return n.ConstrucaoCivil.Art; }),
        texto(u"cno_obra"_s, 1, 60, [](N &n) -> QString & { return n.ConstrucaoCivil.CodigoObra; }),
        CampoCalculado(u"exterior_obra"_s, 1, 1, [](const N &n) { return pais(n.ConstrucaoCivil.Endereco.CodigoPais); }),
        CampoCalculado(u"cidade_exterior_obra"_s, 1, 60, [](const N &) { return QString(); }),
        CampoCalculado(u"estado_regiao_exterior_obra"_s, 1, 60, [](const N &) { return QString(); }),
    };
    // The street decides for the whole group: with Endereco empty all eleven fields are left out,
    // even if other data of the work are filled.
    for (CampoDoLeiaute &c : obra) {
        c.quando = [](const N &n, int) { return !n.ConstrucaoCivil.Endereco.Endereco.isEmpty(); };
        t.push_back(c);
    }
    // The person type is told by length: 14 characters give "J", anything else "F". CpfCnpj must
    // hold bare digits, because a CPF with its punctuation is also 14 characters long.
    TabelaDeCampos intermediario{
        texto(u"cnpj_cpf_intermediario"_s, 1, 14, [](N &n) -> QString & { return n.Intermediario.Identificacao.CpfCnpj; }),
        CampoCalculado(u"pessoa_intermediario"_s, 1, 1,
                       [](const N &n) { return n.Intermediario.Identificacao.CpfCnpj.size() == 14 ? u"J"_s : u"F"_s; }),
        CampoCalculado(u"exterior_intermediario"_s, 1, 1, [](const N &n) { return pais(n.Intermediario.Endereco.CodigoPais); }),
        texto(u"ie_intermediario"_s, 1, 14, [](N &n) -> QString & { return n.Intermediario.Identificacao.InscricaoEstadual; }),
        texto(u"im_intermediario"_s, 1, 14, [](N &n) -> QString & { return n.Intermediario.Identificacao.InscricaoMunicipal; }),
        texto(u"razao_social_intermediario"_s, 1, 60, [](N &n) -> QString & { return n.Intermediario.RazaoSocial; }),
        texto(u"endereco_intermediario"_s, 1, 60, [](N &n) -> QString & { return n.Intermediario.Endereco.Endereco; }),
        texto(u"numero_ende_intermediario"_s, 1, 60, [](N &n) -> QString & { return n.Intermediario.Endereco.Numero; }),
        texto(u"complemento_ende_intermediario"_s, 1, 60, [](N &n) -> QString & { return n.Intermediario.Endereco.Complemento; }),
        texto(u"bairro_intermediario"_s, 1, 60, [](N &n) -> QString & { return n.Intermediario.Endereco.Bairro; }),
        texto(u"cep_intermediario"_s, 1, 60, [](N &n) -> QString & { return n.Intermediario.Endereco.CEP; }),
        texto(u"cidade_intermediario"_s, 1, 60, [](N &n) -> QString & { return n.Intermediario.Endereco.xMunicipio; }),
        texto(u"uf_intermediario"_s, 2, 2, [](N &n) -> QString & { return n.Intermediario.Endereco.UF; }),
        texto(u"pais_intermediario"_s, 1, 60, [](N &n) -> QString & { return n.Intermediario.Endereco.xPais; }),
        texto(u"fone_intermediario"_s, 1, 60, [](N &n) -> QString & { return n.Intermediario.Contato.Telefone; }),
        texto(u"email_intermediario"_s, 1, 60, [](N &n) -> QString & { return n.Intermediario.Contato.Email; }),
    };
    // Without the intermediary's CpfCnpj none of the group applies, a filled name or address
    // notwithstanding.
    for (CampoDoLeiaute &c : intermediario) {
        c.quando = [](const N &n, int) { return !n.Intermediario.Identificacao.CpfCnpj.isEmpty(); };
        t.push_back(c);
    }
    // The tax-reform group, when the note names a recipient or a tax
    // classification; the recipient's own fields only with its name.
    TabelaDeCampos reforma{
        texto(u"c_classtrib"_s, 6, 6, [](N &n) -> QString & { return n.IBSCBS.valores.trib.gIBSCBS.cClassTrib; }),
        texto(u"ind_op"_s, 6, 6, [](N &n) -> QString & { return n.IBSCBS.cIndOp; }),
        indicador(u"exterior_op"_s, &TIBSCBSDPS::OperExterior),
        texto(u"uf_local_op"_s, 2, 2, [](N &n) -> QString & { return n.IBSCBS.OperUF; }),
        texto(u"cidade_local_op"_s, 1, 60, [](N &n) -> QString & { return n.IBSCBS.OperxCidade; }),
        indicador(u"consumo_pessoal"_s, &TIBSCBSDPS::ConsumoPessoal),
    };
    // Either condition is enough. A note with just a cClassTrib gets these six fields and no
    // recipient; one with a recipient's name gets them together with the recipient group below.
    for (CampoDoLeiaute &c : reforma) {
        c.quando = [](const N &n, int) {
            return !n.IBSCBS.dest.xNome.isEmpty() || !n.IBSCBS.valores.trib.gIBSCBS.cClassTrib.isEmpty();
        };
        t.push_back(c);
    }
    // The recipient's person type follows the same 14-character rule as the intermediary's, so
    // CNPJCPF must come without punctuation.
    TabelaDeCampos destinatario{
        CampoCalculado(u"pessoa_destinatario_cbsibs"_s, 1, 1,
                       [](const N &n) { return n.IBSCBS.dest.CNPJCPF.size() == 14 ? u"J"_s : u"F"_s; }),
        texto(u"cnpj_cpf_destinatario_cbsibs"_s, 1, 14, [](N &n) -> QString & { return n.IBSCBS.dest.CNPJCPF; }),
        texto(u"ie_destinatario_cbsibs"_s, 1, 14, [](N &n) -> QString & { return n.IBSCBS.dest.IE; }),
        texto(u"im_destinatario_cbsibs"_s, 1, 14, [](N &n) -> QString & { return n.IBSCBS.dest.IM; }),
        texto(u"razao_social_destinatario_cbsibs"_s, 1, 60, [](N &n) -> QString & { return n.IBSCBS.dest.xNome; }),
        texto(u"endereco_destinatario_cbsibs"_s, 1, 60, [](N &n) -> QString & { return n.IBSCBS.dest.ender.xLgr; }),
        texto(u"numero_ende_destinatario_cbsibs"_s, 1, 60, [](N &n) -> QString & { return n.IBSCBS.dest.ender.nro; }),
        texto(u"complemento_ende_destinatario_cbsibs"_s, 1, 60, [](N &n) -> QString & { return n.IBSCBS.dest.ender.xCpl; }),
        texto(u"bairro_destinatario_cbsibs"_s, 1, 60, [](N &n) -> QString & { return n.IBSCBS.dest.ender.xBairro; }),
        texto(u"cep_destinatario_cbsibs"_s, 1, 60, [](N &n) -> QString & { return n.IBSCBS.dest.ender.endNac.CEP; }),
        // The writer puts the city table's name and state of the
        // recipient's city code here before it writes.
        texto(u"cidade_destinatario_cbsibs"_s, 1, 60, [](N &n) -> QString & { return n.IBSCBS.dest.ender.DescricaoMunicipio; }),
        texto(u"uf_destinatario_cbsibs"_s, 1, 60, [](N &n) -> QString & { return n.IBSCBS.dest.ender.UF; }),
        texto(u"pais_destinatario_cbsibs"_s, 1, 60, [](N &n) -> QString & { return n.IBSCBS.dest.xPais; }),
        texto(u"email_destinatario_cbsibs"_s, 1, 60, [](N &n) -> QString & { return n.IBSCBS.dest.email; }),
    };
    for (CampoDoLeiaute &c : destinatario) {
        c.quando = [](const N &n, int) { return !n.IBSCBS.dest.xNome.isEmpty(); };
        t.push_back(c);
    }
    return t;
}

namespace {

// Adapts a copy of the note to what the table expects and leaves the element writing to the base
// class.
class TNFSeW_SigISSWeb : public TNFSeWDeUmaTabela
{
public:
    using TNFSeWDeUmaTabela::TNFSeWDeUmaTabela;
    bool GerarXml() override
    {
        // Amounts are written with a decimal comma, so 150.75 goes out as 150,75.
        Opcoes().DecimalChar = u',';
        // The changes below are made on a copy, so the caller's note keeps its line breaks and its
        // recipient's address.
        TNFSe copia = NFSe;
        // A description of several lines has to fit in one: "A", a break and "B" become "A|B".
        // This must happen before the table runs, since PrepararEmitir later removes every CR and
        // LF from the document.
        copia.Servico.Discriminacao.replace(Opcoes().QuebraLinha, u"|"_s);
        // Name and state come from the city code when there is one. With a code of zero, whatever
        // the note already carried in those two fields is written.
        if (const int municipio = copia.IBSCBS.dest.ender.endNac.cMun; municipio > 0) {
            QString uf;
            copia.IBSCBS.dest.ender.DescricaoMunicipio = ObterNomeMunicipioUF(municipio, uf);
            copia.IBSCBS.dest.ender.UF = uf;
        }
        return GerarDaTabela(u"notafiscal"_s, {}, TVIVoNFSeProviderSigISSWeb::TabelaDaNota(), copia);
    }
};

} // namespace

bool TVIVoNFSeProviderSigISSWeb::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    return EscreverComEscritor<TNFSeW_SigISSWeb>(*this, nfse, xml, alertas);
}

// Reads an RPS or an issued note into n. The table goes first, because the person type, the totals
// and the withheld amounts are all derived from the fields it fills.
bool TVIVoNFSeProviderSigISSWeb::LerDocumento(const QString &xml, TNFSe &n, TtpXML &tipo, QString &xmlTratado,
                                              TImpressaoDaNota &)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode &raiz = RaizDoDocumento(doc, xml);
    xmlTratado = xml;
    // A note carries the city's number; an RPS does not.
    tipo = raiz.Childrens().FindAnyNs(u"numero_nf"_s) ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
    LerCampos(raiz, TabelaDaNota(), n);
    auto t = [&raiz](const char16_t *e) { return TextoDoFilho(raiz, QString::fromUtf16(e)); };
    TIdentificacao &id = n.Tomador.IdentificacaoTomador;
    // pessoa_destinatario has no reader, so the type is derived: a filled exterior_dest other than
    // "0" means a customer abroad, whatever the length of the document; otherwise 14 characters
    // mean a company and anything else a person.
    id.Tipo = t(u"exterior_dest") != u"0"_s && !t(u"exterior_dest").isEmpty() ? TTipoPessoa::tpPJforaPais
              : id.CpfCnpj.size() == 14                                       ? TTipoPessoa::tpPJdoMunicipio
                                                                              : TTipoPessoa::tpPF;
    TValores &v = n.Servico.Valores;
    // The table has no discount fields, so the discounts subtracted here are those n already
    // carried.
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    if (tipo == TtpXML::txmlNFSe) {
        n.Numero = t(u"numero_nf");
        n.SeriePrestacao = t(u"serie");
        n.CodigoVerificacao = t(u"codigo");
        // The issuer as the city holds it.
        TDadosPrestador &p = n.Prestador;
        p.IdentificacaoPrestador.Tipo = t(u"pessoa_prestador") == u"J"_s ? TTipoPessoa::tpPJdoMunicipio : TTipoPessoa::tpPF;
        p.IdentificacaoPrestador.InscricaoEstadual = t(u"ie_prestador");
        p.IdentificacaoPrestador.InscricaoMunicipal = t(u"im_prestador");
        p.RazaoSocial = t(u"razao_social_prestador");
        p.Endereco.Endereco = t(u"endereco_prestador");
        p.Endereco.Numero = t(u"numero_ende_prestador");
        p.Endereco.Bairro = t(u"bairro_prestador");
        p.Endereco.CEP = t(u"cep_prestador");
        p.Endereco.xMunicipio = t(u"cidade_prestador");
        p.Endereco.UF = t(u"uf_prestador");
        p.Contato.Telefone = t(u"fone_prestador");
        p.Contato.Email = t(u"email_prestador");
        // Has to be set before the net value below, which subtracts it. It is zero unless the tax
        // was withheld, even when ValorIss is filled.
        v.ValorIssRetido = v.IssRetido == TnfseSituacaoTributaria::stRetencao ? v.ValorIss : Decimal();
        // What the note is worth net of what was withheld from it.
        v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
        // Replaces the value read from valor_servico. With services of 1000.00, PIS 6.50, COFINS
        // 30.00, withheld ISS 50.00 and nothing else, the federal part is 36.50 and the net
        // 913.50.
        v.ValorLiquidoNfse = v.ValorServicos - v.RetencoesFederais - v.OutrasRetencoes - v.ValorIssRetido -
                             v.DescontoIncondicionado - v.DescontoCondicionado;
        n.ValoresNfse.ValorLiquidoNfse = v.ValorServicos;
        // Letters F and D of iss_retido, both for tax due outside the city, give no2; S and N give
        // no1.
        const bool fora = v.IssRetido == TnfseSituacaoTributaria::stRetidoForaMunicipio ||
                          v.IssRetido == TnfseSituacaoTributaria::stDevidoForaMunicipioNaoRetido;
        n.NaturezaOperacao = fora ? TnfseNaturezaOperacao::no2 : TnfseNaturezaOperacao::no1;
        // Any value but "S" leaves the note's status as it was.
        if (t(u"cancelada") == u"S"_s)
            n.SituacaoNfse = TStatusNFSe::snCancelado;
        // The service's description, the items the shop listed in the
        // description, and the link.
        CompletarNotaDevolvida(*this, n);
    }
    return true;
}

// Builds the JSON body of the login, or returns an empty string with the error already in r. Both
// callers take the empty string as the sign to stop.
QString TVIVoNFSeProviderSigISSWeb::login(TNFSeWebserviceResponse &r) const
{
    // The const_cast is there because this method is const and Configuracoes() is called through a
    // non-const object; the settings are just read.
    const auto &e = const_cast<TVIVoNFSeProviderSigISSWeb *>(this)->Configuracoes().Geral().Emitente;
    if (e.WSUser.trimmed().isEmpty()) {
        r.Erro(u"X119"_s, u"Emitente.WSUser não informado."_s);
        return {};
    }
    if (e.WSSenha().isEmpty()) {
        r.Erro(u"X120"_s, u"Emitente.WSSenha não informada."_s);
        return {};
    }
    vx::OrderedJson j;
    // The login is sent as digits only, so "12.345-6" goes out as "123456". The password is sent
    // exactly as configured.
    j.add(u"login"_s, vx::TextFold::digitsOnly(e.WSUser));
    j.add(u"senha"_s, e.WSSenha());
    return QString::fromUtf8(j.toJson());
}

// Builds the transport from the route members, so the operation's preparing method must have run
// first. The token is passed only when that method asked for it.
std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderSigISSWeb::CriarTransporte()
{
    const auto &e = Configuracoes().Geral().Emitente;
    std::function<void(const QString &)> aoEntrar;
    // The callback is tied to the login path and writes the token into this object, so the
    // provider must outlive the transport.
    if (m_caminho == u"rest/login"_s)
        aoEntrar = [this](const QString &t) { m_token = t; };
    // Password and current token are given as secrets, to be masked in the kept request.
    return std::make_unique<TransporteSigISSWeb>(m_ssl, m_caminho, m_metodo, m_mimeType, m_comToken ? m_token : QString(),
                                                 aoEntrar, QStringList{e.WSSenha(), m_token});
}

void TVIVoNFSeProviderSigISSWeb::PrepararGerarToken(TNFSeGerarTokenResponse &r)
{
    r.Erros.clear();
    const QString corpo = login(r);
    if (corpo.isEmpty())
        return;
    // Cleared so that a token found after the call is surely from this login. It happens after the
    // credentials are checked, so a missing user or password leaves the earlier token in place.
    m_token.clear();
    r.ArquivoEnvio = corpo;
    m_caminho = u"rest/login"_s;
    m_metodo = "POST";
    m_mimeType = u"application/json"_s;
    m_comToken = false;
}

void TVIVoNFSeProviderSigISSWeb::TratarRetornoGerarToken(TNFSeGerarTokenResponse &r)
{
    // The token arrives through the transport's callback, not in the reply text, where it has been
    // masked.
    if (!m_token.isEmpty()) {
        r.Token = m_token;
        return;
    }
    vx::dfe::TVIVoXmlDocument doc;
    // Without a token the reply is read for the system's own messages; the generic X213 is added
    // only when these gave no error.
    lerResposta(doc, r);
    if (r.Erros.isEmpty())
        r.Erro(u"X213"_s, u"Não foi retornado nenhum Token."_s);
}

void TVIVoNFSeProviderSigISSWeb::entrar(TNFSeWebserviceResponse &r)
{
    // The login a send needs, on the wire before it; its reply never saved
    // with the token.
    const QString corpo = login(r);
    if (corpo.isEmpty())
        return;
    // The login has its own service address, asked for by name, because the operation under way is
    // another one.
    const QString base = URLDoServico(u"GerarToken"_s);
    const auto &e = Configuracoes().Geral().Emitente;
    // A local transport is used, so the route members are not touched by this login.
    TransporteSigISSWeb t(m_ssl, u"rest/login"_s, "POST", u"application/json"_s, {},
                          [this](const QString &token) { m_token = token; }, {e.WSSenha()});
    ChamadaNFSe c;
    c.URL = base;
    c.Mensagem = corpo;
    const QString retorno = t.Enviar(c);
    if (m_token.isEmpty()) {
        // The login's reply is read into a separate response, so it does not take the place of r's
        // own reply; just its errors are passed on. The callers check r.Erros afterwards and stop
        // there.
        TNFSeWebserviceResponse login;
        login.ArquivoRetorno = retorno;
        vx::dfe::TVIVoXmlDocument doc;
        lerResposta(doc, login);
        r.Erros += login.Erros;
        if (r.Erros.isEmpty())
            r.Erro(u"X213"_s, u"Não foi retornado nenhum Token."_s);
    }
}

// Checks the number of notes, writes each one, gets a token if needed and sets the route last, so
// that any failure returns before the route is changed.
void TVIVoNFSeProviderSigISSWeb::PrepararEmitir(TNFSeEmiteResponse &r)
{
    TNotasFiscais &notas = NotasOuFalha();
    if (notas.Count() == 0)
        r.Erro(u"X002"_s, u"Nenhum RPS adicionado ao componente."_s);
    else if (notas.Count() > r.MaxRps)
        r.Erro(u"X003"_s, u"Conjunto de RPS transmitidos (máximo de %1 RPS) excedido. Quantidade atual: %2"_s.arg(r.MaxRps).arg(
                              notas.Count()));
    if (!r.Erros.isEmpty())
        return;
    QString lote;
    for (int i = 0; i < notas.Count(); ++i) {
        TNotaFiscal &nota = notas.Items(i);
        nota.GerarXML();
        // The declaration is taken off each note so that the document sent has a single one at its
        // head. Breaks inside the description survive the removal below as "|".
        QString xml = RemoverDeclaracaoXml(nota.XmlRps);
        xml.remove(u'\r').remove(u'\n');
        // The saved RPS gets its own declaration back, to stand as a complete document.
        nota.XmlRps = kDeclaracao + xml;
        SalvarXmlRps(nota);
        lote += xml;
    }
    // A token already held is used again; the login runs just when there is none.
    if (m_token.isEmpty())
        entrar(r);
    if (!r.Erros.isEmpty())
        return;
    r.ArquivoEnvio = kDeclaracao + lote;
    m_caminho = u"rest/nfes"_s;
    m_metodo = "POST";
    m_mimeType = u"text/xml"_s;
    m_comToken = true;
}

// Adds the reply's error items to r. When there is no erros element the items are looked for
// directly under the root, and a reply with neither adds nothing.
void TVIVoNFSeProviderSigISSWeb::LerMensagens(const TVIVoXmlNode &raiz, TNFSeWebserviceResponse &r)
{
    const TVIVoXmlNode *lista = raiz.Childrens().FindAnyNs(u"erros"_s);
    if (!lista)
        lista = &raiz;
    for (const TVIVoXmlNode *e : lista->Childrens().FindAllAnyNs(u"erro"_s)) {
        const QString descricao = TextoDoFilho(*e, u"descricao"_s);
        // The success item is skipped. An item with no description still counts as an error and
        // gets a general text, so that a refusal is not lost.
        if (descricao != kSucesso)
            r.Erro(TextoDoFilho(*e, u"codigo"_s), descricao.isEmpty() ? u"O sistema da prefeitura recusou o pedido sem dizer o motivo."_s
                                                                      : descricao);
    }
}

// Gives the reply's root, or null with an error in r when the reply is empty or plain text. The
// node belongs to doc, so callers keep doc alive while they use it. A root can come back along
// with errors from LerMensagens, so non-null does not mean success.
const TVIVoXmlNode *TVIVoNFSeProviderSigISSWeb::lerResposta(vx::dfe::TVIVoXmlDocument &doc, TNFSeWebserviceResponse &r)
{
    const QString texto = r.ArquivoRetorno.trimmed();
    if (texto.isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return nullptr;
    }
    if (!texto.contains(u'<') || !texto.contains(u'>')) {
        // A line of text is the system's word: an error with it.
        r.Erro({}, texto.left(500));
        return nullptr;
    }
    return LerRespostaXml(doc, r, [&r](const TVIVoXmlNode &raiz) { LerMensagens(raiz, r); });
}

void TVIVoNFSeProviderSigISSWeb::lerNota(const TVIVoXmlNode &raiz, TNFSeWebserviceResponse &r, QString &codigo)
{
    // codigo is an output; both callers bind it to r.CodigoVerificacao.
    codigo = TextoDoFilho(raiz, u"codigo"_s);
    r.NumeroNota = TextoDoFilho(raiz, u"numero_nf"_s);
    r.SerieNota = TextoDoFilho(raiz, u"serie"_s);
    r.NumeroRps = TextoDoFilho(raiz, u"rps"_s);
    r.SerieRps = TextoDoFilho(raiz, u"serie_rps"_s);
    // A missing or malformed date leaves r.Data invalid.
    r.Data = QDateTime(QDate::fromString(TextoDoFilho(raiz, u"data_emissao"_s), u"dd/MM/yyyy"_s), QTime(0, 0));
    // The identification above is filled even for a refused request, but no note is loaded or
    // saved once there are errors.
    if (!r.Erros.isEmpty())
        return;
    if (r.NumeroNota.isEmpty()) {
        r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        return;
    }
    // The RPS number in the reply finds the note it belongs to, so r.NumeroRps has to be read
    // before this point. The reply's own XML becomes the note's document and is saved.
    TNotaFiscal &nota = CarregarXmlNfse(NotasOuFalha().FindByRps(r.NumeroRps), raiz.OuterXml());
    SalvarXmlNfse(nota);
}

void TVIVoNFSeProviderSigISSWeb::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    if (const TVIVoXmlNode *raiz = lerResposta(doc, r))
        LerSemExcecao(r, [&] { lerNota(*raiz, r, r.CodigoVerificacao); });
    // Decided last, because both reading the messages and loading the note can add errors.
    r.Sucesso = r.Erros.isEmpty();
}

void TVIVoNFSeProviderSigISSWeb::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    if (r.NumeroRps.trimmed().isEmpty())
        r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
    else if (r.SerieRps.trimmed().isEmpty())
        r.Erro(u"X103"_s, u"Série do Rps não informada."_s);
    if (!r.Erros.isEmpty())
        return;
    if (m_token.isEmpty())
        entrar(r);
    if (!r.Erros.isEmpty())
        return;
    // The request is carried entirely by the address: RPS 15 of series 1 gives
    // rest/nfes/pegaxml/15/serierps/1, with no body to keep.
    r.ArquivoEnvio.clear();
    m_caminho = u"rest/nfes/pegaxml/"_s + Segmento(r.NumeroRps.trimmed()) + u"/serierps/"_s + Segmento(r.SerieRps.trimmed());
    m_metodo = "GET";
    m_mimeType = u"application/json"_s;
    m_comToken = true;
}

void TVIVoNFSeProviderSigISSWeb::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    // The reply is the note itself, in the same form as after a send, so the same reader loads and
    // saves it.
    if (const TVIVoXmlNode *raiz = lerResposta(doc, r))
        LerSemExcecao(r, [&] { lerNota(*raiz, r, r.CodigoVerificacao); });
    r.Sucesso = r.Erros.isEmpty();
}

void TVIVoNFSeProviderSigISSWeb::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    // The data are checked before any login, so an incomplete request costs no call to the city.
    ConferirCancelamentoComSerie(r);
    if (!r.Erros.isEmpty())
        return;
    const TInfCancelamento &c = r.InfCancelamento;
    if (m_token.isEmpty())
        entrar(r);
    if (!r.Erros.isEmpty())
        return;
    r.ArquivoEnvio.clear();
    // Note 120 of series 1 with the reason "Erro de valor" gives
    // rest/nfes/cancela/120/serie/1/motivo/Erro%20de%20valor. Number and series are trimmed; the
    // reason goes as typed.
    m_caminho = u"rest/nfes/cancela/"_s + Segmento(c.NumeroNFSe.trimmed()) + u"/serie/"_s + Segmento(c.SerieNFSe.trimmed()) +
                u"/motivo/"_s + Segmento(c.MotCancelamento);
    m_metodo = "GET";
    m_mimeType = u"application/json"_s;
    m_comToken = true;
}

void TVIVoNFSeProviderSigISSWeb::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    if (const TVIVoXmlNode *raiz = lerResposta(doc, r)) {
        // Protocol and status are kept for the caller even when the reply brings errors. The
        // status code takes no part in Sucesso, which depends on the errors alone.
        r.Protocolo = TextoDoFilho(*raiz, u"protocolo"_s);
        r.Situacao = TextoDoFilho(*raiz, u"codigoStatus"_s);
    }
    r.Sucesso = r.Erros.isEmpty();
}

} // namespace vx::nfse
