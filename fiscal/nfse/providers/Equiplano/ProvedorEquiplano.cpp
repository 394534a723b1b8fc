/*
 * Talks to the Equiplano web service: writes RPS batches, queries and cancellations, posts them as
 * SOAP and reads the notes that come back. One field table, TabelaDoRps, drives the RPS writer,
 * the check of text lengths and the reader LerDocumento, so a change to a field touches all three.
 * Each operation has a Preparar method that checks its input and fills ArquivoEnvio, and a
 * TratarRetorno method that reads the reply through tratar, which collects the server's errors
 * first. The transport takes the message out of the envelope in between. Returned notes go through
 * anexar, which joins them with their RPS before they are loaded and saved.
 */
#include "fiscal/nfse/providers/Equiplano/ProvedorEquiplano.h"
#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "fiscal/nfse/providers/comum/ConferenciaDoPedido.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/LeitorNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "fiscal/nfse/core/TransporteNFSe.h"
#include "fiscal/nfse/providers/comum/EnvioDosProprios.h"
#include "fiscal/nfse/providers/comum/EscritorDeUmaTabela.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteSoapProprio.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace vx::nfse {

namespace {

using T = TVIVoTipoCampo;
using S = TSituacaoLoteRps;

// The reply element of each operation of the service.
QString elementoDaResposta(const QString &operacao)
{
    // The batch send is the one entry that breaks the pattern: esRecepcionarLoteRps is answered by
    // esEnviarLoteRpsResposta. The others are the operation plus "Resposta", which is also the
    // fallback for an operation not listed here.
    static const QHash<QString, QString> nomes{
        {u"esRecepcionarLoteRps"_s, u"esEnviarLoteRpsResposta"_s},
        {u"esConsultarSituacaoLoteRps"_s, u"esConsultarSituacaoLoteRpsResposta"_s},
        {u"esConsultarLoteRps"_s, u"esConsultarLoteRpsResposta"_s},
        {u"esConsultarNfsePorRps"_s, u"esConsultarNfsePorRpsResposta"_s},
        {u"esConsultarNfse"_s, u"esConsultarNfseResposta"_s},
        {u"esCancelarNfse"_s, u"esCancelarNfseResposta"_s},
    };
    return nomes.value(operacao, operacao + u"Resposta"_s);
}

// The message inside the operation's "return": read once more as XML, a
// bare "&" of a text escaped first, without declaration, blanks between
// tags or the system's prefixes; the operation's reply element of it. An
// empty "return" is an empty reply; a fault or a reply without the element
// raises with what the server said.
QString mensagemDaResposta(const QString &retorno, const QString &elemento)
{
    // corpo and the nodes found under it are raw pointers into this document, so it has to stay
    // alive until the inner text has been copied out.
    vx::dfe::TVIVoXmlDocument envelope;
    const TVIVoXmlNode *corpo = ConteudoDaResposta(envelope, retorno);
    if (!corpo)
        throw EVIVoNFSeException(u"A resposta do webservice não é um envelope SOAP."_s);
    // The fault is tested before any search for "return"; otherwise the caller would hear of a
    // missing element instead of the server's reason. The text of "faultstring" serves when
    // MotivoDoErroHttp finds no reason.
    if (corpo->LocalName() == u"Fault"_s) {
        const QString motivo = MotivoDoErroHttp(retorno);
        throw EVIVoNFSeException(u"O webservice respondeu com uma falha: "_s +
                                 (motivo.isEmpty() ? TextoDoFilho(*corpo, u"faultstring"_s) : motivo));
    }
    QString interno;
    if (const TVIVoXmlNode *r = ProcurarElemento(corpo, u"return"_s)) {
        // Servers may put the message in "return" as real markup or as escaped text. One child
        // element is enough to take the inner XML; without one, Content gives the text itself, to
        // be parsed below.
        bool comElementos = false;
        for (const auto &f : r->Childrens())
            comElementos = comElementos || f->NodeType() == vx::dfe::TVIVoXmlNodeType::ntElement;
        interno = comElementos ? r->InnerXml() : r->Content();
    } else if (const TVIVoXmlNode *direto = ProcurarElemento(corpo, elemento)) {
        // Without a "return", the reply element may stand directly in the body. It is taken with
        // its own tag, since the search at the end looks for that tag.
        interno = direto->OuterXml();
    } else {
        throw EVIVoNFSeException(u"A resposta do webservice não trouxe o elemento return."_s);
    }
    interno = interno.trimmed();
    // Silence is handed on as an empty string, not raised here, so the caller can tell it from a
    // malformed reply.
    if (interno.isEmpty())
        return {};
    // The declaration goes first, as the text must start with a tag to pass the test below. Loose
    // "&" characters are escaped before parsing because one of them would make the whole message
    // invalid XML.
    interno = EscaparEComerciaisSoltos(RemoverDeclaracaoXml(interno).trimmed());
    interno = vx::dfe::RemoverPrefixosDasTags(vx::dfe::RemoverEspacosEntreTags(interno), {u"es:"_s, u"ns1:"_s, u"ns2:"_s});
    // Plain text, such as an error sentence from the server, is shown to the user instead of
    // failing in the parser. It is cut at 300 characters to keep the message readable.
    if (!interno.startsWith(u'<'))
        throw EVIVoNFSeException(u"O webservice não retornou um XML: "_s + interno.left(300));
    vx::dfe::TVIVoXmlDocument doc;
    doc.LoadFromXml(interno);
    // The search starts at the root and goes down, so the reply element is found even when
    // something else wraps it. The result leaves as text because the nodes end with doc.
    const TVIVoXmlNode *e = doc.Root() ? ProcurarElemento(doc.Root(), elemento) : nullptr;
    if (!e)
        throw EVIVoNFSeException(u"A resposta do webservice não trouxe o elemento %1."_s.arg(elemento));
    return e->OuterXml();
}

// The system's wire: the operation with the version and the message escaped
// whole ("&" too, so a name with "&" arrives as the RPS had it), the action
// "urn:" + operation, one namespace for the service.
class TransporteEquiplano : public ITransporteNFSe
{
public:
    // The SSL object is held by reference and must outlive the transport; the namespace is kept as
    // a copy.
    TransporteEquiplano(vx::dfe::TDFeSSL &ssl, QString nameSpace) : m_ssl(ssl), m_nameSpace(std::move(nameSpace)) {}
    QString Enviar(const ChamadaNFSe &c) override
    {
        const QString op = c.Operacao;
        DadosDoFio d;
        // The message travels as text inside "ser:xml", so it is escaped as one value. The
        // operation name opens and closes the element, forms the action and selects the reply
        // element, hence one variable for all of them.
        d.Mensagem = u"<ser:"_s + op + u"><ser:nrVersaoXml>"_s + EscaparValor(c.Cabecalho) + u"</ser:nrVersaoXml><ser:xml>"_s +
                     EscaparValor(c.Mensagem) + u"</ser:xml></ser:"_s + op + u'>';
        d.Acao = u"urn:"_s + op;
        d.NameSpaces = {u"xmlns:ser=\""_s + EscaparValor(m_nameSpace) + u'"'};
        PostarSoap11(m_ssl, d, c.URL, m_envio, m_retorno);
        // m_retorno is read after PostarSoap11 has filled it, so the post has to come first. What
        // goes back is the operation's reply element, no longer the envelope.
        return mensagemDaResposta(m_retorno, elementoDaResposta(op));
    }

private:
    vx::dfe::TDFeSSL &m_ssl;
    QString m_nameSpace;
};

// Pads to two digits without cutting: 1 gives "01", 14 gives "14", and a value that is no number
// gives "00".
QString doisDigitos(const QVariant &v) { return QString::number(v.toLongLong()).rightJustified(2, u'0'); }

QDateTime dataHora(const QString &texto) { return DataHoraDoTexto(texto); }

// Decides where a service line takes its values from when writing. With no item or one item the
// note's own fields are used; from two items on, the items'. linha, codigoDaLinha and the
// description field must agree on this, or one line would mix both sources.
bool nivelDaNota(const TNFSe &n) { return n.Servico.ItemServico.Count() < 2; }

// The accessor returns a reference to the field, so a single lambda serves both for writing the
// text and for storing what was read.
CampoDoLeiaute texto(const QString &elemento, int min, int max, int ocorrencia, QString &(*campo)(TNFSe &),
                     bool soDigitos = false)
{
    return CampoDeTexto(elemento, min, max, ocorrencia, campo, soDigitos);
}

// A money or rate field of the note's totals. The member pointer c is captured by both lambdas,
// and the item index is ignored because these values exist once per note.
CampoDoLeiaute valor(const QString &elemento, int max, int ocorrencia, Decimal TValores::*c)
{
    return ValorDe(
        elemento, T::tcDe2, 1, max, ocorrencia, [c](const TNFSe &n, int) { return QVariant::fromValue(n.Servico.Valores.*c); },
        [c](TNFSe &n, int, const QVariant &v) { n.Servico.Valores.*c = DecimalLido(v); });
}

// A value of a service line: the note's with fewer than two items, the
// item's otherwise; what is read goes into the item.
CampoDoLeiaute linha(const QString &elemento, int max, Decimal TValores::*daNota, Decimal TItemServicoCollectionItem::*doItem)
{
    return ValorDe(
        elemento, T::tcDe2, 1, max, 1,
        [daNota, doItem](const TNFSe &n, int i) {
            // The test on the number of items comes before Items(i): a note without items still
            // writes one line, with i = 0, and there is no item to read then.
            return QVariant::fromValue(nivelDaNota(n) ? n.Servico.Valores.*daNota : n.Servico.ItemServico.Items(i).*doItem);
        },
        [doItem](TNFSe &n, int i, const QVariant &v) { n.Servico.ItemServico.Items(i).*doItem = DecimalLido(v); });
}

QString codigoDaLinha(const TNFSe &n, int i)
{
    // With two or more items, an item without a code of its own falls back to the note's, so a
    // mixed list can leave the shared code blank on its lines.
    if (nivelDaNota(n))
        return n.Servico.ItemListaServico;
    const QString proprio = n.Servico.ItemServico.Items(i).CodServ;
    return proprio.isEmpty() ? n.Servico.ItemListaServico : proprio;
}

// The taker's fields, used in both directions. LerDocumento applies the same table to
// "tomadorServico", the other name under which the group can arrive.
TabelaDeCampos tabelaDoTomador()
{
    using N = TNFSe;
    return {
        Grupo(u"documento"_s,
              {texto(u"nrDocumento"_s, 1, 14, 1, [](N &n) -> QString & { return n.Tomador.IdentificacaoTomador.CpfCnpj; }, true),
               ValorDe(
                   u"tpDocumento"_s, T::tcStr, 1, 1, 1,
                   [](const N &n, int) {
                       // The foreign document wins over the count of digits: with one filled in
                       // the type is "3", even beside a CNPJ. Otherwise 14 digits give "2" and any
                       // other length "1", so an 11-digit CPF gives "1". Reading ignores the
                       // field, since the type follows from the documents.
                       const TIdentificacao &i = n.Tomador.IdentificacaoTomador;
                       return QVariant(!i.DocEstrangeiro.trimmed().isEmpty() ? u"3"_s
                                       : vx::TextFold::digitsOnly(i.CpfCnpj).size() == 14      ? u"2"_s
                                                                              : u"1"_s);
                   },
                   [](N &, int, const QVariant &) {}),
               texto(u"dsDocumentoEstrangeiro"_s, 0, 20, 1,
                     [](N &n) -> QString & { return n.Tomador.IdentificacaoTomador.DocEstrangeiro; })}),
        texto(u"nmTomador"_s, 1, 80, 1, [](N &n) -> QString & { return n.Tomador.RazaoSocial; }),
        texto(u"dsEmail"_s, 1, 80, 0, [](N &n) -> QString & { return n.Tomador.Contato.Email; }),
        texto(u"nrInscricaoEstadual"_s, 1, 20, 0, [](N &n) -> QString & { return n.Tomador.IdentificacaoTomador.InscricaoEstadual; }),
        texto(u"nrInscricaoMunicipal"_s, 1, 20, 0,
              [](N &n) -> QString & { return n.Tomador.IdentificacaoTomador.InscricaoMunicipal; }),
        texto(u"dsEndereco"_s, 1, 40, 1, [](N &n) -> QString & { return n.Tomador.Endereco.Endereco; }),
        texto(u"nrEndereco"_s, 0, 10, 1, [](N &n) -> QString & { return n.Tomador.Endereco.Numero; }),
        texto(u"dsComplemento"_s, 0, 60, 1, [](N &n) -> QString & { return n.Tomador.Endereco.Complemento; }),
        texto(u"nmBairro"_s, 0, 25, 1, [](N &n) -> QString & { return n.Tomador.Endereco.Bairro; }),
        texto(u"nrCidadeIbge"_s, 0, 7, 1, [](N &n) -> QString & { return n.Tomador.Endereco.CodigoMunicipio; }),
        texto(u"nmUf"_s, 0, 2, 1, [](N &n) -> QString & { return n.Tomador.Endereco.UF; }),
        texto(u"nmPais"_s, 0, 40, 1, [](N &n) -> QString & { return n.Tomador.Endereco.xPais; }),
        texto(u"nrCep"_s, 0, 15, 1, [](N &n) -> QString & { return n.Tomador.Endereco.CEP; }, true),
        texto(u"nrTelefone"_s, 0, 20, 1, [](N &n) -> QString & { return n.Tomador.Contato.Telefone; }),
    };
}

TabelaDeCampos tabelaDoServico(const QString &quebra)
{
    using N = TNFSe;
    using V = TValores;
    using I = TItemServicoCollectionItem;
    // Builds one half of the service code: 0 for the item, 1 for the sub-item. Both write from the
    // same split of the line's code, so "14.01" goes out as 14 and 1.
    auto ramo = [](int qual) {
        return ValorDe(
            qual == 0 ? u"nrServicoItem"_s : u"nrServicoSubItem"_s, T::tcInt, 1, 2, 1,
            [qual](const N &n, int i) {
                const QPair<int, int> p = TVIVoNFSeProviderEquiplano::ItemESubItem(codigoDaLinha(n, i));
                return QVariant(qual == 0 ? p.first : p.second);
            },
            [qual](N &n, int i, const QVariant &v) {
                // The two halves arrive as separate elements, so the code is built up in place.
                // Reading 14 turns an empty code into "14.00"; reading 1 next turns that into
                // "14.01". The "00" placeholders keep the half not yet read in its position.
                QString &c = n.Servico.ItemServico.Items(i).ItemListaServico;
                QStringList partes = c.isEmpty() ? QStringList{u"00"_s, u"00"_s} : c.split(u'.');
                while (partes.size() < 2)
                    partes << u"00"_s;
                partes[qual] = doisDigitos(v);
                c = partes.mid(0, 2).join(u'.');
            });
    };
    // The group is written when the note's deduction is above zero. Amount and reason come from
    // the note's values on writing, but on reading they go into the item being filled.
    CampoDoLeiaute deducao =
        Grupo(u"deducao"_s,
              {ValorDe(
                   u"vlDeducao"_s, T::tcDe2, 1, 15, 1, [](const N &n, int) { return QVariant::fromValue(n.Servico.Valores.ValorDeducoes); },
                   [](N &n, int i, const QVariant &v) { n.Servico.ItemServico.Items(i).ValorDeducoes = DecimalLido(v); }),
               ValorDe(
                   u"dsJustificativaDeducao"_s, T::tcStr, 1, 255, 1,
                   [](const N &n, int) { return QVariant(n.Servico.Valores.JustificativaDeducao); },
                   [](N &n, int i, const QVariant &v) { n.Servico.ItemServico.Items(i).xJustDeducao = v.toString(); })},
              [](const N &n, int) { return n.Servico.Valores.ValorDeducoes > Decimal(); });
    CampoDoLeiaute discriminacao = ValorDe(
        u"dsDiscriminacaoServico"_s, T::tcStr, 1, 1024, 1,
        [quebra](const N &n, int i) {
            // The items' descriptions go as they are. The line break setting applies to the note's
            // own text, the one used with fewer than two items.
            if (!nivelDaNota(n))
                return QVariant(n.Servico.ItemServico.Items(i).Descricao);
            QString t = n.Servico.Discriminacao;
            // All break styles become a single "\n" before the configured mark replaces it. With
            // "|" as the mark, "a\r\nb" gives "a|b"; without this step a stray "\r" would remain
            // beside the mark.
            t.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
            return QVariant(quebra.isEmpty() ? t : t.replace(u'\n', quebra));
        },
        [quebra](N &n, int i, const QVariant &v) {
            QString t = v.toString();
            // The empty mark must be tested: replacing an empty string in a QString inserts the
            // new text around every character. With a mark, its occurrences become "\r\n" again.
            n.Servico.ItemServico.Items(i).Descricao = quebra.isEmpty() ? t : t.replace(quebra, u"\r\n"_s);
        });
    // At least one line is written: a note with no items yields one line made from its totals, one
    // with three items yields three.
    return {Lista(
        u"servico"_s, [](const N &n) { return std::max(1, n.Servico.ItemServico.Count()); },
        [](N &n) {
            I &i = n.Servico.ItemServico.New();
            // The layout's line has no quantity, and LerDocumento multiplies the unit value by it.
            // With 1, a read vlServico of 150.00 gives a line total of 150.00.
            i.Quantidade = Decimal::fromInt(1);
            return n.Servico.ItemServico.Count() - 1;
        },
        {ramo(0), ramo(1), linha(u"vlServico"_s, 15, &V::ValorServicos, &I::ValorUnitario),
         linha(u"vlAliquota"_s, 2, &V::Aliquota, &I::Aliquota), deducao,
         linha(u"vlBaseCalculo"_s, 15, &V::BaseCalculo, &I::BaseCalculo), linha(u"vlIssServico"_s, 15, &V::ValorIss, &I::ValorISS),
         discriminacao})};
}

// Withheld amounts and their rates, all at note level. Here "vlIss" is the withheld ISS, not the
// tax of the lines, which travels as "vlIssServico". LerDocumento adds up the federal ones and
// keeps the withheld ISS apart.
TabelaDeCampos tabelaDasRetencoes()
{
    using V = TValores;
    return {valor(u"vlCofins"_s, 15, 1, &V::ValorCofins),
            valor(u"vlCsll"_s, 15, 1, &V::ValorCsll),
            valor(u"vlInss"_s, 15, 1, &V::ValorInss),
            valor(u"vlIrrf"_s, 15, 1, &V::ValorIr),
            valor(u"vlPis"_s, 15, 1, &V::ValorPis),
            valor(u"vlIss"_s, 15, 1, &V::ValorIssRetido),
            valor(u"vlAliquotaCofins"_s, 2, 1, &V::AliquotaCofins),
            valor(u"vlAliquotaCsll"_s, 2, 1, &V::AliquotaCsll),
            valor(u"vlAliquotaInss"_s, 2, 1, &V::AliquotaInss),
            valor(u"vlAliquotaIrrf"_s, 2, 1, &V::AliquotaIr),
            valor(u"vlAliquotaPis"_s, 2, 1, &V::AliquotaPis)};
}

QString retencaoParaTexto(TnfseSituacaoTributaria s)
{
    // A state outside these three gives an empty text. textoParaRetencao reads the three codes
    // back to the same states.
    switch (s) {
    case TnfseSituacaoTributaria::stRetencao: return u"1"_s;
    case TnfseSituacaoTributaria::stNormal: return u"2"_s;
    case TnfseSituacaoTributaria::stSubstituicao: return u"3"_s;
    default: return {};
    }
}

TnfseSituacaoTributaria textoParaRetencao(const QString &t)
{
    // "2", "3" and an empty text are tested by name; whatever else arrives, "1" included, is read
    // as withheld.
    const QString s = t.trimmed();
    if (s == u"2"_s)
        return TnfseSituacaoTributaria::stNormal;
    if (s == u"3"_s)
        return TnfseSituacaoTributaria::stSubstituicao;
    if (s.isEmpty())
        return TnfseSituacaoTributaria::stNenhum;
    return TnfseSituacaoTributaria::stRetencao;
}

// Writes one RPS from the shared table. The break mark has to be the one LerDocumento uses, or the
// line breaks of the description would not come back.
class TNFSeW_Equiplano : public TNFSeWDeUmaTabela
{
public:
    TNFSeW_Equiplano(TVIVoNFSeXProvider &p, TNFSe &n, QString xmlns, QString quebra)
        : TNFSeWDeUmaTabela(p, n), m_xmlns(std::move(xmlns)), m_quebra(std::move(quebra))
    {
    }
    bool GerarXml() override
    {
        // The id must be set before the table is written: digits of the number followed by the
        // series, so number "12" with series "A" gives "12A".
        NFSe.InfID.ID = vx::TextFold::digitsOnly(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
        return GerarDaTabela(u"rps"_s, m_xmlns, TVIVoNFSeProviderEquiplano::TabelaDoRps(m_quebra), NFSe);
    }

private:
    QString m_xmlns, m_quebra;
};

// Finds a direct child by name whatever its namespace, trying a second name when the first is
// missing. A null parent gives null, so lookups can be chained without a test at each step.
const TVIVoXmlNode *filho(const TVIVoXmlNode *pai, const QString &nome, const QString &outro = {})
{
    if (!pai)
        return nullptr;
    const TVIVoXmlNode *n = pai->Childrens().FindAnyNs(nome);
    // The condition groups as "n found, or no second name": in both cases n itself is returned,
    // null included. The second name is searched just when the first failed and there is one.
    return n || outro.isEmpty() ? n : pai->Childrens().FindAnyNs(outro);
}

// The content of the first element of that name in a text; empty when
// there is none or the text is no XML.
QString conteudoDe(const QString &xml, const QString &nome)
{
    if (xml.trimmed().isEmpty())
        return {};
    vx::dfe::TVIVoXmlDocument doc;
    try {
        doc.LoadFromXml(xml);
    } catch (...) {
        return {};
    }
    const TVIVoXmlNode *n = doc.Root() ? ProcurarElemento(doc.Root(), nome) : nullptr;
    // Inner XML, without the element's own tag: callers wrap it in a new one, which is how a
    // namespace declared on the old tag is dropped.
    return n ? n->InnerXml() : QString();
}

} // namespace

TVIVoNFSeProviderEquiplano::TVIVoNFSeProviderEquiplano(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorProprioDaLinha(c, ssl, d, DefinicaoPadrao())
{
    // Two namespaces come from the definition and must not be swapped: "xmlns" of XmlRps goes on
    // the messages and on composed notes, NameSpaceServico on the SOAP operation.
    const vx::IniFile def = DefinicaoOuPadrao(d, DefinicaoPadrao());
    m_nameSpace = def.value(u"XmlRps"_s, u"xmlns"_s).trimmed();
    m_nameSpaceServico = def.value(u"Geral"_s, u"NameSpaceServico"_s).trimmed();
    // A city without this parameter can still be loaded, for instance to read stored notes. The
    // lack is reported by conferirCidade when a request is prepared.
    m_codigoCidade = ConfigGeral().Params.ValorParametro(u"CodigoCidade"_s).trimmed();
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteAssincrono;
    ConfigGeral().DetalharServico = true;
    ConfigMsgDados.Prefixo = u"es"_s;
    ConfigMsgDados.UsarNumLoteConsLote = true;
}

// The system's namespaces are deployment data: a definition file of the
// class with its own values replaces these.
QString TVIVoNFSeProviderEquiplano::DefinicaoPadrao()
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderEquiplano"));
}

void TVIVoNFSeProviderEquiplano::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderEquiplano>(u"TVIVoNFSeProviderEquiplano"_s);
}

// Splits a service code into item and sub-item by its digits. "14.01" becomes 1401 and gives 14
// and 1; "07.02" becomes 702, since the number drops the leading zero, and gives 7 and 2. Digits
// after the sub-item are ignored.
QPair<int, int> TVIVoNFSeProviderEquiplano::ItemESubItem(const QString &codigo)
{
    bool ok = false;
    const int n = vx::TextFold::digitsOnly(codigo).toInt(&ok);
    // An empty code, one without digits or one too long for an int gives the pair 0 and 0 instead
    // of a partial code.
    if (!ok || n <= 0)
        return {0, 0};
    const QString s = QString::number(n);
    // Below 1000 the item has a single digit, because its leading zero was lost in the conversion;
    // 105 is therefore item 1, sub-item 5, not item 10.
    if (n < 1000)
        return {s.left(1).toInt(), s.mid(1, 2).toInt()};
    return {s.left(2).toInt(), s.mid(2, 2).toInt()};
}

// The single description of the RPS. The writer fills it from a note, PrepararEmitir measures
// texts against its limits, and LerDocumento reads both an RPS and a returned note with it. The
// parameter is the mark that stands for a line break in the description.
TabelaDeCampos TVIVoNFSeProviderEquiplano::TabelaDoRps(const QString &quebra)
{
    using N = TNFSe;
    using V = TValores;
    CampoDoLeiaute numero = ValorDe(
        u"nrRps"_s, T::tcInt, 1, 15, 1,
        [](const N &n, int) {
            const QString d = vx::TextFold::digitsOnly(n.IdentificacaoRps.Numero);
            // A number without digits stays an empty text rather than becoming 0, so a missing
            // number does not go out as RPS 0.
            return d.isEmpty() ? QVariant(QString()) : QVariant(d.toLongLong());
        },
        [](N &n, int, const QVariant &v) { n.IdentificacaoRps.Numero = QString::number(v.toLongLong()); });
    numero.descricao = u"Numero do RPS"_s;
    CampoDoLeiaute serie = texto(u"nrEmissorRps"_s, 1, 1, 1, [](N &n) -> QString & { return n.IdentificacaoRps.Serie; });
    serie.descricao = u"Serie do RPS"_s;
    // Written from DataEmissao but read into DataEmissaoRps: in a returned note DataEmissao
    // already holds the note's own date, which the RPS date must not overwrite.
    CampoDoLeiaute emissao = ValorDe(
        u"dtEmissaoRps"_s, T::tcDatHor, 19, 19, 1, [](const N &n, int) { return QVariant(n.DataEmissao); },
        [](N &n, int, const QVariant &v) {
            // The value can arrive as raw text or already converted, so its type decides whether
            // it still has to be parsed.
            n.DataEmissaoRps = v.metaType().id() == QMetaType::QString ? dataHora(v.toString()) : v.toDateTime();
        });
    emissao.descricao = u"Data e Hora de Emissão"_s;
    TabelaDeCampos t{
        numero,
        serie,
        emissao,
        ValorDe(u"stRps"_s, T::tcStr, 1, 1, 1, [](const N &, int) { return QVariant(u"1"_s); }, [](N &, int, const QVariant &) {}),
        ValorDe(
            u"tpTributacao"_s, T::tcStr, 1, 1, 1, [](const N &n, int) { return QVariant(NaturezaOperacaoToStr(n.NaturezaOperacao)); },
            [](N &n, int, const QVariant &v) {
                // An unknown code leaves the nature of operation as it was, instead of replacing
                // it with whatever the failed conversion returned.
                bool ok = false;
                const TnfseNaturezaOperacao o = StrToNaturezaOperacao(ok, v.toString());
                if (ok)
                    n.NaturezaOperacao = o;
            }),
        texto(u"nrCidadeIbgeServico"_s, 0, 7, 0, [](N &n) -> QString & { return n.Servico.CodigoMunicipio; }),
        ValorDe(
            u"isIssRetido"_s, T::tcStr, 1, 1, 1,
            [](const N &n, int) { return QVariant(retencaoParaTexto(n.Servico.Valores.IssRetido)); },
            [](N &n, int, const QVariant &v) { n.Servico.Valores.IssRetido = textoParaRetencao(v.toString()); }),
        Grupo(u"tomador"_s, tabelaDoTomador(),
              [](const N &n, int) {
                  // Both the document and the name are required: with one of them blank the whole
                  // taker group is left out, not written half empty.
                  return !n.Tomador.IdentificacaoTomador.CpfCnpj.trimmed().isEmpty() && !n.Tomador.RazaoSocial.trimmed().isEmpty();
              }),
        Grupo(u"listaServicos"_s, tabelaDoServico(quebra)),
        valor(u"vlTotalRps"_s, 15, 1, &V::ValorServicos),
        valor(u"vlLiquidoRps"_s, 15, 1, &V::ValorLiquidoNfse),
        Grupo(u"retencoes"_s, tabelaDasRetencoes()),
        valor(u"vlDesconto"_s, 15, 1, &V::DescontoIncondicionado),
        texto(u"dsImpostos"_s, 1, 500, 0, [](N &n) -> QString & { return n.Servico.Valores.dsImpostos; }),
    };
    // Refers to "vlDesconto" by position, the last but one of the table. Adding or moving a field
    // at the end shifts the condition to another field, so this index has to be changed with it.
    t[t.size() - 2].quando = [](const N &n, int) { return n.Servico.Valores.DescontoIncondicionado > Decimal(); };
    return t;
}

// Must stay the exact inverse of StrToSituacaoLoteRps: "1" to "4" convert both ways without loss.
QString TVIVoNFSeProviderEquiplano::SituacaoLoteRpsToStr(S t) const
{
    switch (t) {
    case S::sLoteNaoProcessado: return u"1"_s;
    case S::sLoteProcessadoErro: return u"2"_s;
    case S::sLoteProcessadoSucesso: return u"3"_s;
    case S::sLoteProcessadoAviso: return u"4"_s;
    default: return {};
    }
}

S TVIVoNFSeProviderEquiplano::StrToSituacaoLoteRps(bool &ok, QStringView s) const
{
    const QStringView t = s.trimmed();
    ok = true;
    if (t == u"1")
        return S::sLoteNaoProcessado;
    if (t == u"2")
        return S::sLoteProcessadoErro;
    if (t == u"3")
        return S::sLoteProcessadoSucesso;
    if (t == u"4")
        return S::sLoteProcessadoAviso;
    // For an unknown code ok is what counts; the state returned with it is a filler, equal to the
    // one for "1".
    ok = false;
    return S::sLoteNaoProcessado;
}

// The descriptions belong to the codes: the system's "3" is a batch
// processed with alerts, its "4" one processed without.
QString TVIVoNFSeProviderEquiplano::SituacaoLoteRpsToDescr(S t) const
{
    switch (t) {
    case S::sLoteNaoProcessado: return u"Lote Não Processado"_s;
    case S::sLoteProcessadoErro: return u"Lote Processado com Erro"_s;
    case S::sLoteProcessadoSucesso: return u"Lote Processado com Aviso"_s;
    case S::sLoteProcessadoAviso: return u"Lote Processado com Sucesso"_s;
    default: return {};
    }
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderEquiplano::CriarTransporte()
{
    // Copied each time a transport is created, so a change of this setting takes effect with the
    // next transport.
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    return std::make_unique<TransporteEquiplano>(m_ssl, m_nameSpaceServico);
}

// Hands the writer the message namespace and the break mark; the reader takes the same mark from
// the same setting.
bool TVIVoNFSeProviderEquiplano::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    return EscreverComEscritor<TNFSeW_Equiplano>(*this, nfse, xml, alertas, m_nameSpace, ConfigGeral().QuebradeLinha);
}

// Reads either an RPS or a note into n: first the shared table, then the parts the table lacks or
// that have other names, and last the totals computed from the lines. Failures are raised, so the
// return is true whenever it returns. The text is handed back unchanged in xmlTratado.
bool TVIVoNFSeProviderEquiplano::LerDocumento(const QString &xml, TNFSe &n, TtpXML &tipo, QString &xmlTratado,
                                              TImpressaoDaNota &)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode &raiz = RaizDoDocumento(doc, xml);
    xmlTratado = xml;
    const QString quebra = ConfigGeral().QuebradeLinha;
    TNFSeRClass leitor(*this, n);
    ConfigurarLeitor(leitor);
    leitor.CarregarIniParamsTab(true); // the services' descriptions
    const TVIVoXmlNode *inicio = &raiz;
    // In a document with "listaNfs" the note sits one level down, in "nfs". When that child is
    // missing inicio becomes null and the file is refused below.
    if (ProcurarElemento(&raiz, u"listaNfs"_s))
        inicio = filho(&raiz, u"nfs"_s);
    if (!inicio)
        throw EVIVoNFSeException(u"Arquivo xml vazio."_s);
    // The kind comes from the elements, never from a word inside a text.
    const TVIVoXmlNode *nfse = inicio->LocalName() == u"nfse"_s ? inicio : filho(inicio, u"nfse"_s);
    // A note has an "nfse" at the start or right under it; anything else is taken for an RPS. The
    // two keep their RPS fields at the same level, so the rest reads from rps without caring which
    // it is.
    tipo = nfse ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
    n.tpXML = tipo;
    const TVIVoXmlNode *rps = nfse ? nfse : inicio;
    if (nfse) {
        // Normal is the starting point; the "cancelamento" group, looked up at the end, turns it
        // into cancelled.
        n.SituacaoNfse = TStatusNFSe::snNormal;
        n.Numero = TextoDoFilho(*nfse, u"nrNfse"_s);
        n.CodigoVerificacao = TextoDoFilho(*nfse, u"cdAutenticacao"_s);
        n.DataEmissao = dataHora(TextoDoFilho(*nfse, u"dtEmissaoNfs"_s));
    }

    // The RPS's fields, the taker's under either name, the provider.
    TabelaDeCampos tabela = TabelaDoRps(quebra);
    const TVIVoXmlNode *lista = filho(rps, u"listaServicos"_s, u"servicos"_s);
    if (lista)
        n.Servico.ItemServico.Clear(); // a returned note replaces the items, never adds to them
    // Marks where the lines read from this document begin, so the loop below pairs them with their
    // XML elements by position.
    const int antes = n.Servico.ItemServico.Count();
    LerCampos(*rps, tabela, n);
    TabelaDeCampos servicos = tabelaDoServico(quebra);
    // The table knows the list as "listaServicos" and has already read it under that name. Just
    // the other name, "servicos", needs a second pass; reading both ways would double the items.
    if (lista && lista->LocalName() != u"listaServicos"_s)
        LerCampos(*lista, servicos, n);
    auto lerPessoa = [&](const TVIVoXmlNode *g, TEndereco &e) {
        e.Endereco = TextoDoFilho(g, u"dsEndereco"_s);
        e.Numero = TextoDoFilho(g, u"nrEndereco"_s);
        e.Complemento = TextoDoFilho(g, u"dsComplemento"_s);
        e.Bairro = TextoDoFilho(g, u"nmBairro"_s);
        e.CodigoMunicipio = TextoDoFilho(g, u"nrCidadeIbge"_s);
        e.UF = TextoDoFilho(g, u"nmUf"_s);
        e.xPais = TextoDoFilho(g, u"nmPais"_s);
        e.CEP = TextoDoFilho(g, u"nrCep"_s);
        // The municipality's name is looked up by its code. The state found with it is used when
        // the document brought none, so a state given in the document wins.
        if (const int codigo = e.CodigoMunicipio.toInt(); codigo > 0) {
            QString uf;
            e.xMunicipio = leitor.ObterNomeMunicipioUF(codigo, uf);
            if (e.UF.isEmpty())
                e.UF = uf;
        }
    };
    if (const TVIVoXmlNode *t = filho(rps, u"tomador"_s, u"tomadorServico"_s)) {
        // As with the services, the table has read a "tomador" already; this pass is for
        // "tomadorServico".
        if (t->LocalName() != u"tomador"_s)
            LerCampos(*t, tabelaDoTomador(), n);
        const TVIVoXmlNode *documento = filho(t, u"documento"_s);
        // The document fields may sit in their own "documento" group or directly in the taker, so
        // the group falls back to the taker itself.
        const TVIVoXmlNode *d = documento ? documento : t;
        n.Tomador.IdentificacaoTomador.CpfCnpj = TextoDoFilho(d, u"nrDocumento"_s);
        n.Tomador.IdentificacaoTomador.DocEstrangeiro = TextoDoFilho(d, u"dsDocumentoEstrangeiro"_s);
        lerPessoa(t, n.Tomador.Endereco);
    }
    // The table has no provider, as an RPS in a batch does not carry one; a returned note does,
    // and it is read by hand here.
    if (const TVIVoXmlNode *p = filho(rps, u"prestador"_s, u"prestadorServico"_s)) {
        n.Prestador.RazaoSocial = TextoDoFilho(p, u"nmPrestador"_s);
        TIdentificacao &i = n.Prestador.IdentificacaoPrestador;
        i.CpfCnpj = TextoDoFilho(p, u"nrDocumento"_s);
        i.DocEstrangeiro = TextoDoFilho(p, u"dsDocumentoEstrangeiro"_s);
        i.InscricaoEstadual = TextoDoFilho(p, u"nrInscricaoEstadual"_s);
        i.InscricaoMunicipal = TextoDoFilho(p, u"nrInscricaoMunicipal"_s);
        lerPessoa(p, n.Prestador.Endereco);
    }

    // The note's totals are those of its lines, whatever the totals say.
    TDadosServico &s = n.Servico;
    TValores &v = s.Valores;
    if (lista) {
        const auto linhas = lista->Childrens().FindAllAnyNs(u"servico"_s);
        for (int k = antes; k < s.ItemServico.Count(); ++k) {
            TItemServicoCollectionItem &i = s.ItemServico.Items(k);
            const int indice = k - antes;
            const QString nrServico = indice < int(linhas.size()) ? TextoDoFilho(linhas[indice], u"nrServico"_s) : QString();
            // "00.00" is what the halves leave when both are zero, and an empty code means neither
            // was there. In both cases the joined "nrServico" is used, padded to five characters:
            // "7.02" becomes "07.02".
            if ((i.ItemListaServico.isEmpty() || i.ItemListaServico == u"00.00"_s) && !nrServico.isEmpty())
                i.ItemListaServico = nrServico.rightJustified(5, u'0');
            i.xItemListaServico = leitor.ObterDescricaoServico(i.ItemListaServico);
            i.ValorTotal = i.Quantidade * i.ValorUnitario;
        }
        // The sums must start from zero, since the table has already stored the document's totals
        // in some of these fields. Lines of 100.00 and 50.00 give 150.00 for the services.
        v.ValorServicos = v.BaseCalculo = v.ValorIss = Decimal();
        v.Aliquota = Decimal();
        s.Discriminacao.clear();
        if (s.ItemServico.Count() > 0) {
            // The note has room for one code and one rate, so those of the first line stand for
            // it.
            s.ItemListaServico = s.ItemServico.Items(0).ItemListaServico;
            s.xItemListaServico = s.ItemServico.Items(0).xItemListaServico;
            v.Aliquota = s.ItemServico.Items(0).Aliquota;
        }
        for (const TItemServicoCollectionItem &i : s.ItemServico) {
            v.ValorServicos += i.ValorUnitario * i.Quantidade;
            v.BaseCalculo += i.BaseCalculo;
            v.ValorIss += i.ValorISS;
            s.Discriminacao += i.Descricao;
        }
    }
    // The withheld ISS is left out of this sum because the net value below subtracts it on its
    // own; adding it here would take it off twice.
    if (filho(rps, u"retencoes"_s))
        v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    // A net value brought by the document is kept; zero means it has to be computed. Services of
    // 1000.00 with 61.50 of federal withholdings and 20.00 of withheld ISS, without discounts,
    // give 918.50.
    if (v.ValorLiquidoNfse.isZero())
        v.ValorLiquidoNfse = v.ValorServicos - v.RetencoesFederais - v.OutrasRetencoes - v.ValorIssRetido -
                             v.DescontoIncondicionado - v.DescontoCondicionado;
    // Withholdings do not lower the note's total, discounts do: 1000.00 with a discount of 50.00
    // gives 950.00, whatever is withheld.
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;

    if (nfse) {
        // The presence of the group is what marks the note as cancelled; its date and reason may
        // be blank.
        if (const TVIVoXmlNode *c = filho(nfse, u"cancelamento"_s)) {
            n.NfseCancelamento.DataHora = dataHora(TextoDoFilho(*c, u"dtCancelamento"_s));
            n.MotivoCancelamento = TextoDoFilho(*c, u"dsCancelamento"_s);
            n.SituacaoNfse = TStatusNFSe::snCancelado;
        }
        leitor.LerCampoLink();
    }
    return true;
}

void TVIVoNFSeProviderEquiplano::ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    // The schemas come with an installation, not with the program: a message
    // is checked against its file when it is there; "***" is still refused.
    const TDocElement *d = ConfigMsgDados.Mensagem(mensagem);
    // A missing file leaves an alert, not an error. When the file exists, validation is off or the
    // schema is "***", the base class decides.
    if (ConfigSchemas.Validar && d && d->Schema != u"***"_s && !QFileInfo::exists(GetSchemaPath() + d->Schema)) {
        r.Alertas.append({u"X800"_s,
                          u"Schema %1 não instalado: a mensagem foi conferida pelas regras do leiaute."_s.arg(GetSchemaPath() + d->Schema),
                          QString()});
        return;
    }
    TVIVoNFSeProviderProprio::ValidarSchema(r, mensagem);
}

// Called by each Preparar method here before a message is built, as the entity number goes into
// the provider group of all of them. On failure it records X140 itself, so the caller just
// returns.
bool TVIVoNFSeProviderEquiplano::conferirCidade(TNFSeWebserviceResponse &r) const
{
    if (!m_codigoCidade.isEmpty())
        return true;
    r.Erro(u"X140"_s, u"A cidade %1 não tem o parâmetro CodigoCidade (o número da entidade no Equiplano) na tabela de "
                      u"cidades: acrescente \"Params=CodigoCidade:<número>\" à seção da cidade no arquivo %2."_s.arg(
                          ConfigGeral().CodIBGE, TabelaDeCidadesNFSe::ArquivoDeAcrescimos()));
    return false;
}

// The provider group of the queries and of the cancellation. The batch builds its own, with other
// element names and the Simples Nacional flag.
QString TVIVoNFSeProviderEquiplano::prestador() const
{
    // The const_cast is there to reach the configuration from a const method; the issuer is only
    // read.
    const auto &e = const_cast<TVIVoNFSeProviderEquiplano *>(this)->Configuracoes().Geral().Emitente;
    return u"<prestador><nrInscricaoMunicipal>"_s + vx::TextFold::digitsOnly(e.InscMun) + u"</nrInscricaoMunicipal><cnpj>"_s +
           vx::TextFold::digitsOnly(e.CNPJ) + u"</cnpj><idEntidade>"_s + EscaparValor(m_codigoCidade) + u"</idEntidade></prestador>"_s;
}

// Opens the message with the "es" prefix on its root alone. The caller has to close it with the
// same prefix and element name.
QString TVIVoNFSeProviderEquiplano::abrir(const QString &elemento) const
{
    return u"<es:"_s + elemento + u" xmlns:es=\""_s + EscaparValor(m_nameSpace) + u"\">"_s;
}

QString TVIVoNFSeProviderEquiplano::PrepararRpsParaLote(const QString &xml) const
{
    // The writer's RPS declares the namespace on its own tag; inside the batch it needs a bare
    // one, so the content is lifted out and wrapped again.
    return u"<rps>"_s + conteudoDe(xml, u"rps"_s) + u"</rps>"_s;
}

// The city is checked first, and the texts are measured only if it passes. The base class prepares
// nothing unless both succeed.
void TVIVoNFSeProviderEquiplano::PrepararEmitir(TNFSeEmiteResponse &r)
{
    // A text longer than its field does not go: cut, the city's note would
    // say something else.
    if (conferirCidade(r) && TextosQueOLeiauteLeva(r, NotasOuFalha(), TabelaDoRps(ConfigGeral().QuebradeLinha)))
        TVIVoNFSeProviderProprio::PrepararEmitir(r);
}

void TVIVoNFSeProviderEquiplano::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &p)
{
    if (r.NumeroLote.trimmed().isEmpty()) {
        r.Erro(u"X111"_s, u"Número do Lote não informado."_s);
        return;
    }
    TNotasFiscais &notas = NotasOuFalha();
    const auto &e = Configuracoes().Geral().Emitente;
    // The flag is sent once per batch, so the first note answers for all; notes with different
    // values do not belong in the same batch. Items(0) also needs at least one note to be loaded.
    const QString simples = SimNaoToStr(notas.Items(0).NFSe().OptanteSimplesNacional);
    r.ArquivoEnvio = abrir(u"enviarLoteRpsEnvio"_s) + u"<lote><nrLote>"_s + EscaparValor(r.NumeroLote.trimmed()) +
                     u"</nrLote><qtRps>"_s + QString::number(notas.Count()) + u"</qtRps><nrVersaoXml>1</nrVersaoXml>"_s +
                     u"<prestador><nrCnpj>"_s + vx::TextFold::digitsOnly(e.CNPJ) + u"</nrCnpj><nrInscricaoMunicipal>"_s + vx::TextFold::digitsOnly(e.InscMun) +
                     u"</nrInscricaoMunicipal><isOptanteSimplesNacional>"_s + simples +
                     u"</isOptanteSimplesNacional><idEntidade>"_s + EscaparValor(m_codigoCidade) +
                     u"</idEntidade></prestador><listaRps>"_s + p.Xml + u"</listaRps></lote></es:enviarLoteRpsEnvio>"_s;
}

// Takes the errors from the named list or, when that list is missing, directly from the element
// given. A null element means the reply had no message group and adds nothing.
void TVIVoNFSeProviderEquiplano::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r,
                                                        const QString &lista, const QString &mensagem)
{
    if (!raiz)
        return;
    const TVIVoXmlNode *l = filho(raiz, lista);
    for (const TVIVoXmlNode *e : (l ? l : raiz)->Childrens().FindAllAnyNs(mensagem))
        r.Erro(TextoDoFilho(*e, u"cdMensagem"_s), TextoDoFilho(*e, u"dsMensagem"_s));
}

// The common path of the replies. Errors are recorded before ler runs, so ler can look at r.Erros;
// it runs even when there are some, and each reader copes with missing elements.
void TVIVoNFSeProviderEquiplano::tratar(TNFSeWebserviceResponse &r, const std::function<void(const TVIVoXmlNode &)> &ler)
{
    TratarRespostaXml(r, [&](const TVIVoXmlNode &raiz) {
        ProcessarMensagemErros(filho(&raiz, u"mensagemRetorno"_s), r, u"listaErros"_s, u"erro"_s);
        ler(raiz);
    });
}

// Finds the loaded note by its RPS number, joins it with the returned data, loads the result and
// saves it. An empty number skips the search, and without a match the RPS part is empty.
void TVIVoNFSeProviderEquiplano::anexar(const QString &rps, const QString &xmlNfse)
{
    TNotaFiscal *nota = rps.isEmpty() ? nullptr : NotasOuFalha().FindByRps(rps);
    // A note that has no stored RPS text offers its note XML instead; ComporNota then looks for an
    // "rps" element inside it.
    const QString xmlRps = nota ? (nota->XmlRps.isEmpty() ? nota->XmlNfse() : nota->XmlRps) : QString();
    SalvarXmlNfse(CarregarXmlNfse(nota, ComporNota(xmlRps, xmlNfse, m_nameSpace)));
}

// Builds one document from the server's note and the RPS that was sent, as "nfse" under
// "compNfse", the shape LerDocumento recognizes as a note.
QString TVIVoNFSeProviderEquiplano::ComporNota(const QString &xmlRps, const QString &xmlNfse, const QString &nameSpace)
{
    QString nfse = conteudoDe(xmlNfse, u"nfse"_s);
    // Everything from the first RPS field on is dropped, whichever of the two comes first, because
    // the RPS content appended below brings those fields again; keeping both would duplicate them.
    for (const QString &corte : {u"<nrEmissorRps"_s, u"<nrRps"_s})
        if (const qsizetype k = nfse.indexOf(corte); k >= 0)
            nfse.truncate(k);
    return u"<compNfse xmlns=\""_s + EscaparValor(nameSpace) + u"\"><nfse>"_s + nfse + conteudoDe(xmlRps, u"rps"_s) +
           u"</nfse></compNfse>"_s;
}

void TVIVoNFSeProviderEquiplano::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    tratar(r, [&](const TVIVoXmlNode &raiz) {
        // Without a "protocolo" group, as in a refused batch, date and protocol keep their
        // previous values.
        if (const TVIVoXmlNode *p = filho(&raiz, u"protocolo"_s)) {
            r.Data = dataHora(TextoDoFilho(*p, u"dtRecebimento"_s));
            r.Protocolo = TextoDoFilho(*p, u"nrProtocolo"_s);
        }
    });
}

QString TVIVoNFSeProviderEquiplano::consultaDoLote(const QString &elemento, const TNFSeWebserviceResponse &r) const
{
    const QString protocolo = r.Protocolo.trimmed();
    // The protocol wins when both are given; the batch number is the fallback. The callers make
    // sure that at least one is filled in.
    return abrir(elemento) + prestador() +
           (protocolo.isEmpty() ? u"<nrLoteRps>"_s + EscaparValor(r.NumeroLote.trimmed()) + u"</nrLoteRps>"_s
                                : u"<nrProtocolo>"_s + EscaparValor(protocolo) + u"</nrProtocolo>"_s) +
           u"</es:"_s + elemento + u'>';
}

void TVIVoNFSeProviderEquiplano::PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse &r)
{
    // Either identifier is enough, so the errors appear just when both are blank, and then both
    // are reported.
    if (r.Protocolo.trimmed().isEmpty() && r.NumeroLote.trimmed().isEmpty()) {
        r.Erro(u"X101"_s, u"Número do Protocolo não informado."_s);
        r.Erro(u"X111"_s, u"Número do Lote não informado."_s);
        return;
    }
    if (conferirCidade(r))
        r.ArquivoEnvio = consultaDoLote(u"esConsultarSituacaoLoteRpsEnvio"_s, r);
}

void TVIVoNFSeProviderEquiplano::TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse &r)
{
    tratar(r, [&](const TVIVoXmlNode &raiz) {
        r.NumeroLote = TextoDoFilho(raiz, u"nrLoteRps"_s);
        r.Situacao = TextoDoFilho(raiz, u"stLote"_s);
        bool ok = false;
        // The text goes through the state: "3" becomes sLoteProcessadoSucesso, whose description
        // here is the one for a batch processed with alerts. Changing one of the two conversions
        // alone would break this pairing.
        r.DescSituacao = SituacaoLoteRpsToDescr(StrToSituacaoLoteRps(ok, r.Situacao));
    });
}

void TVIVoNFSeProviderEquiplano::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    if (r.Protocolo.trimmed().isEmpty() && r.NumeroLote.trimmed().isEmpty()) {
        r.Erro(u"X101"_s, u"Número do Protocolo não informado."_s);
        r.Erro(u"X111"_s, u"Número do Lote não informado."_s);
        return;
    }
    if (conferirCidade(r))
        r.ArquivoEnvio = consultaDoLote(u"esConsultarLoteRpsEnvio"_s, r);
}

void TVIVoNFSeProviderEquiplano::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    tratar(r, [&](const TVIVoXmlNode &raiz) {
        auto resumir = [&](const TVIVoXmlNode &n) {
            TNFSeResumoCollectionItem i;
            i.NumeroNota = TextoDoFilho(n, u"nrNfse"_s);
            i.CodigoVerificacao = TextoDoFilho(n, u"cdAutenticacao"_s);
            i.NumeroRps = TextoDoFilho(n, u"nrRps"_s);
            i.Data = dataHora(TextoDoFilho(n, u"dtEmissaoNfs"_s));
            return i;
        };
        // A single note directly under the root fills the reply's own fields and ends the reading;
        // a list fills Resumos instead.
        if (const TVIVoXmlNode *n = filho(&raiz, u"nfse"_s)) {
            const TNFSeResumoCollectionItem i = resumir(*n);
            r.NumeroNota = i.NumeroNota;
            r.CodigoVerificacao = i.CodigoVerificacao;
            r.Data = i.Data;
            r.NumeroRps = i.NumeroRps;
            anexar(r.NumeroRps, n->OuterXml());
            return;
        }
        const TVIVoXmlNode *lista = filho(&raiz, u"listaNfse"_s);
        // No list is not an error by itself: what the server had to say was already recorded by
        // tratar. A list that is present but empty gets X203 below.
        if (!lista)
            return;
        const auto notas = lista->Childrens().FindAllAnyNs(u"nfse"_s);
        if (notas.empty()) {
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            return;
        }
        // Every note of the list is summarized and attached to its RPS, to
        // the last one.
        for (const TVIVoXmlNode *n : notas) {
            r.Resumos.append(resumir(*n));
            anexar(r.Resumos.last().NumeroRps, n->OuterXml());
        }
    });
}

void TVIVoNFSeProviderEquiplano::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    if (r.NumeroRps.trimmed().isEmpty()) {
        r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
        return;
    }
    if (!conferirCidade(r))
        return;
    r.ArquivoEnvio = abrir(u"esConsultarNfsePorRpsEnvio"_s) + u"<rps><nrRps>"_s + EscaparValor(r.NumeroRps.trimmed()) +
                     u"</nrRps><nrEmissorRps>1</nrEmissorRps></rps>"_s + prestador() + u"</es:esConsultarNfsePorRpsEnvio>"_s;
}

void TVIVoNFSeProviderEquiplano::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    tratar(r, [&](const TVIVoXmlNode &raiz) {
        const TVIVoXmlNode *n = filho(&raiz, u"nfse"_s);
        if (!n)
            return;
        r.NumeroNota = TextoDoFilho(*n, u"nrNfse"_s);
        r.CodigoVerificacao = TextoDoFilho(*n, u"cdAutenticacao"_s);
        r.Data = dataHora(TextoDoFilho(*n, u"dtEmissaoNfs"_s));
        const QString rps = TextoDoFilho(*n, u"nrRps"_s);
        if (const TVIVoXmlNode *c = filho(n, u"cancelamento"_s)) {
            r.Cancelamento.DataHora = dataHora(TextoDoFilho(*c, u"dtCancelamento"_s));
            r.Cancelamento.Motivo = TextoDoFilho(*c, u"dsCancelamento"_s);
        }
        // The RPS number of the reply is preferred; the one asked for serves when it is missing,
        // so the note can still find its RPS. The whole root can be passed because ComporNota
        // searches for the "nfse" inside it.
        anexar(rps.isEmpty() ? r.NumeroRps.trimmed() : rps, raiz.OuterXml());
    });
}

void TVIVoNFSeProviderEquiplano::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r)
{
    const QString numero = r.InfConsultaNFSe.NumeroIniNFSe.trimmed();
    if (numero.isEmpty()) {
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
        return;
    }
    if (!conferirCidade(r))
        return;
    r.Metodo = TMetodo::tmConsultarNFSe;
    r.ArquivoEnvio = abrir(u"esConsultarNfseEnvio"_s) + prestador() + u"<nrNfse>"_s + EscaparValor(numero) + u"</nrNfse>"_s +
                     u"</es:esConsultarNfseEnvio>"_s;
}

void TVIVoNFSeProviderEquiplano::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r)
{
    tratar(r, [&](const TVIVoXmlNode &raiz) {
        // When the server already gave a reason, reading on would add an X203 that hides it.
        if (!r.Erros.isEmpty())
            return;
        // The notes of the list, or of the root itself; an element without
        // its note is skipped, never read.
        const TVIVoXmlNode *lista = filho(&raiz, u"listaNfse"_s);
        std::vector<const TVIVoXmlNode *> notas;
        for (const TVIVoXmlNode *n : (lista ? lista : &raiz)->Childrens().FindAllAnyNs(u"nfse"_s)) {
            const TVIVoXmlNode *interna = filho(n, u"nfse"_s);
            if (!TextoDoFilho(*n, u"nrNfse"_s).isEmpty() || interna)
                notas.push_back(n);
        }
        if (notas.empty()) {
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            return;
        }
        for (const TVIVoXmlNode *n : notas) {
            // The list may wrap each note in an outer "nfse"; the inner one then holds the fields.
            // Without an inner one, the element itself does.
            const TVIVoXmlNode *dados = filho(n, u"nfse"_s) ? filho(n, u"nfse"_s) : n;
            TNFSeResumoCollectionItem i;
            i.NumeroNota = TextoDoFilho(*dados, u"nrNfse"_s);
            i.CodigoVerificacao = TextoDoFilho(*dados, u"cdAutenticacao"_s);
            i.NumeroRps = TextoDoFilho(*dados, u"nrRps"_s);
            i.Data = dataHora(TextoDoFilho(*dados, u"dtEmissaoNfs"_s));
            r.Resumos.append(i);
            anexar(i.NumeroRps, dados->OuterXml());
        }
        // There is at least one summary at this point, as an empty selection returned above. The
        // reply's single fields take the first note.
        r.NumeroNota = r.Resumos.first().NumeroNota;
        r.CodigoVerificacao = r.Resumos.first().CodigoVerificacao;
        r.Data = r.Resumos.first().Data;
    });
}

void TVIVoNFSeProviderEquiplano::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    const TInfCancelamento &c = r.InfCancelamento;
    if (c.NumeroNFSe.trimmed().isEmpty()) {
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
        return;
    }
    // The reason is sent to the city with the request, so a blank one stops here, before anything
    // is built.
    if (c.MotCancelamento.trimmed().isEmpty()) {
        r.Erro(u"X110"_s, u"Motivo do Cancelamento não informado."_s);
        return;
    }
    if (!conferirCidade(r))
        return;
    r.ArquivoEnvio = abrir(u"esCancelarNfseEnvio"_s) + prestador() + u"<nrNfse>"_s + EscaparValor(c.NumeroNFSe.trimmed()) +
                     u"</nrNfse><dsMotivoCancelamento>"_s + EscaparValor(c.MotCancelamento) +
                     u"</dsMotivoCancelamento></es:esCancelarNfseEnvio>"_s;
}

void TVIVoNFSeProviderEquiplano::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    tratar(r, [&](const TVIVoXmlNode &raiz) {
        // The server's "sucesso" text is kept as it came in both fields; a refusal shows in the
        // errors collected by tratar.
        r.RetCancelamento.Situacao = r.RetCancelamento.Sucesso = TextoDoFilho(raiz, u"sucesso"_s);
        r.RetCancelamento.DataHora = dataHora(TextoDoFilho(raiz, u"dtCancelamento"_s));
    });
}

} // namespace vx::nfse
