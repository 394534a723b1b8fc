/*
 * Writes the RPS in the system's own "nfse" layout, uploads it as a multipart file, and reads the
 * replies back into notes. Each operation first checks the login, sets m_parametro and builds its
 * message; CriarTransporte then copies m_parametro and the credentials into the transport, so that
 * order must hold. The transport turns JSON, plain text or HTML-laden bodies into XML, which
 * tratarRetorno interprets for all operations. When a reply carries only the note's
 * identification, the data is grafted onto the XML already held and the result is loaded as the
 * issued note. Versions 1.00 and 1.01 share this code and part ways on Versao101().
 */
#include "fiscal/nfse/providers/IPM/ProvedorIPM.h"

#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/core/LeitorNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/ConferenciaDoPedido.h"
#include "fiscal/nfse/providers/comum/DecimalDoFilho.h"
#include "fiscal/nfse/providers/comum/EscritaDoRps.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace vx::nfse {

namespace {

QString filho(const TVIVoXmlNode *pai, const QString &nome) { return TextoDoFilho(pai, nome); }

// Accepts a null parent and answers null, so lookups can be chained without a test at every level,
// as in reading the city of a "prestador" that may be absent.
const TVIVoXmlNode *no(const TVIVoXmlNode *pai, const QString &nome)
{
    return pai ? pai->Childrens().FindAnyNs(nome) : nullptr;
}

Decimal decimal(const TVIVoXmlNode *pai, const QString &nome) { return DecimalDoFilho(pai, nome); }

// A missing or malformed date comes back as an invalid QDate, and callers test isValid() before
// storing it, which keeps the previous value of the field.
QDate dataVcto(const TVIVoXmlNode *pai, const QString &nome)
{
    return QDate::fromString(filho(pai, nome), u"dd/MM/yyyy"_s);
}

// "dd/mm/yyyy" and "hh:mm:ss", the time cut before an offset ("-03:00").
QDateTime dataEHora(const QString &data, const QString &hora)
{
    const QDate d = QDate::fromString(data.trimmed(), u"dd/MM/yyyy"_s);
    // Without a valid date there is no moment to return, whatever the time says. The reverse is
    // tolerated: a time that does not parse becomes midnight, so a good date is not lost.
    if (!d.isValid())
        return {};
    QString h = hora.trimmed();
    if (const qsizetype menos = h.indexOf(u'-'); menos >= 0)
        h.truncate(menos);
    QTime t = QTime::fromString(h.trimmed(), u"HH:mm:ss"_s);
    if (!t.isValid())
        t = QTime(0, 0);
    return QDateTime(d, t);
}

// Restores leading zeros, as in "702" with size 4 becoming "0702". Empty text stays empty, so an
// absent document or code is not turned into a row of zeros, and text already longer than the size
// is not cut.
QString preencher(const QString &t, int tamanho) { return t.isEmpty() ? t : t.rightJustified(tamanho, u'0'); }

// ---------------------------------------------------------------- writer

class TNFSeW_IPM : public TNFSeWClass
{
public:
    // Keeps the provider under its concrete type as well, because the writer needs its version
    // test and its own value conversions. The provider must outlive the writer.
    TNFSeW_IPM(TVIVoNFSeProviderIPM &p, TNFSe &n) : TNFSeWClass(p, n), m_p(p) {}

    // Builds the whole document in a fixed sequence of groups and hands it to Document() at the
    // end. The optional groups depend on the city's parameters, the version, the environment and
    // what the note has filled in.
    bool GerarXml() override
    {
        // Must come before the fields are generated: it sets the occurrence counts and switches
        // that the inherited IBSCBS generation consults.
        Configuracao();
        LimparAlertas();
        // Amounts go out with a decimal comma. The option is shared by the numeric fields
        // generated below, so it has to be set before the first of them.
        Opcoes().DecimalChar = u',';
        const TVIVoNFSeXConfigParams &params = m_p.ConfigGeral().Params;
        const bool semRps = params.TemParametro(u"NaoGerarGrupoRps"_s);
        const bool v101 = m_p.Versao101();
        // Travels to itens() as the occurrence argument of "codigo_atividade": 1 when a 1.01 city
        // asks for the tag through GerarTag, otherwise -1.
        const int atividade = v101 && params.ParamTemValor(u"GerarTag"_s, u"codigo_atividade"_s) ? 1 : -1;
        resetDocument();
        NFSe.InfID.ID = NFSe.IdentificacaoRps.Numero;
        auto raiz = CriarElemento(u"nfse"_s);
        if (v101)
            raiz->SetAttribute(m_p.ConfigGeral().Identificador, NFSe.IdentificacaoRps.Numero);
        const bool homologacao = Ambiente == vx::dfe::TVIVoTipoAmbiente::taHomologacao;
        // Ties the upload to its RPS and keeps test and real sends apart: RPS 123 of series 1
        // gives "nfse_123.1" in production and "nfseh_123.1" in homologation.
        const QString identificador = (homologacao ? u"nfseh_"_s : u"nfse_"_s) + NFSe.IdentificacaoRps.Numero + u'.' +
                                      NFSe.IdentificacaoRps.Serie;
        if (!semRps)
            raiz->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#2"_s, u"identificador"_s, 1, 80, 0, identificador));
        // The element exists only in homologation; a production document carries no "nfse_teste"
        // at all, not even with a zero.
        if (homologacao)
            raiz->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#3"_s, u"nfse_teste"_s, 1, 1, 1, u"1"_s));
        bool ok = false;
        // The RPS group needs a positive whole number. "0", an empty number or one with letters
        // such as "12A" leaves the group out while the rest of the note is still written. The
        // comparison runs first because it is the conversion that sets ok.
        if (!semRps && NFSe.IdentificacaoRps.Numero.toLongLong(&ok) > 0 && ok)
            raiz->AppendChild(rps());
        raiz->AppendChild(nf());
        raiz->AppendChild(prestador());
        raiz->AppendChild(tomador());
        raiz->AppendChild(itens(atividade));
        const TIBSCBSDPS &ib = NFSe.IBSCBS;
        // The group is written as soon as one of its parts is filled: a recipient name, a property
        // code, a postal code, national or foreign, or a tax situation. With all of them empty it
        // is left out, so notes without this taxation keep the plain layout.
        if (!ib.dest.xNome.isEmpty() || !ib.imovel.cCIB.isEmpty() || !ib.imovel.ender.CEP.isEmpty() ||
            !ib.imovel.ender.endExt.cEndPost.isEmpty() || ib.valores.trib.gIBSCBS.CST != TCSTIBSCBS::cstNenhum)
            raiz->AppendChild(GerarXMLIBSCBSDPS(ib));
        if (NFSe.Genericos.Count() > 0)
            raiz->AppendChild(genericos());
        // Payment terms belong to 1.01 and to a note in normal status; a cancelled note is written
        // without them.
        if (v101 && NFSe.SituacaoNfse == TStatusNFSe::snNormal)
            raiz->AppendChild(formaPagamento());
        Document().setRoot(std::move(raiz));
        return true;
    }

protected:
    // The base class sets its defaults first and the three settings are then replaced. Calling the
    // base afterwards could put its defaults back over them.
    void Configuracao() override
    {
        TNFSeWClass::Configuracao();
        NrOcorrindDest = -1;
        GerarDest = false;
        GerargReeRepRes = false;
    }

private:
    using T = TVIVoTipoCampo;
    std::unique_ptr<TVIVoXmlNode> campo(T tipo, const QString &id, const QString &tag, int min, int max, int oc,
                                        const QVariant &v, const QString &d = {})
    {
        return GerarCampo(tipo, id, tag, min, max, oc, v, d);
    }
    // Wraps the project's Decimal in a QVariant, the form in which GerarCampo receives its values.
    static QVariant dec(const Decimal &d) { return QVariant::fromValue(d); }

    std::unique_ptr<TVIVoXmlNode> rps()
    {
        auto g = CriarElemento(u"rps"_s);
        const QString id = u"#1"_s;
        g->AppendChild(campo(T::tcStr, id, u"nro_recibo_provisorio"_s, 1, 12, 1, NFSe.IdentificacaoRps.Numero,
                             u"Numero do RPS"_s));
        g->AppendChild(campo(T::tcStr, id, u"serie_recibo_provisorio"_s, 1, 2, 1, NFSe.IdentificacaoRps.Serie,
                             u"Serie do RPS"_s));
        g->AppendChild(campo(T::tcDatVcto, id, u"data_emissao_recibo_provisorio"_s, 1, 10, 1, NFSe.DataEmissaoRps,
                             u"Data de emissão"_s));
        // The time is formatted here, and an invalid issue date gives an empty string instead of a
        // formatted time.
        g->AppendChild(campo(T::tcStr, id, u"hora_emissao_recibo_provisorio"_s, 1, 8, 1,
                             NFSe.DataEmissaoRps.isValid() ? NFSe.DataEmissaoRps.toString(u"HH:mm:ss"_s) : QString(),
                             u"Hora de emissão"_s));
        return g;
    }

    std::unique_ptr<TVIVoXmlNode> nf()
    {
        auto g = CriarElemento(u"nf"_s);
        const QString id = u"#1"_s;
        const TValores &v = NFSe.Servico.Valores;
        // A cancelled note states its number and status "C" ahead of the values. For other
        // statuses neither element is written, and nf() in the reader relies on that same "C" to
        // recognise the cancellation.
        if (NFSe.SituacaoNfse == TStatusNFSe::snCancelado) {
            g->AppendChild(campo(T::tcStr, id, u"numero"_s, 0, 9, 1, NFSe.Numero));
            g->AppendChild(campo(T::tcStr, id, u"situacao"_s, 1, 1, 1, u"C"_s));
        }
        g->AppendChild(campo(T::tcDatVcto, id, u"data_fato_gerador"_s, 1, 10, 0, NFSe.Competencia, u"Data de emissão"_s));
        g->AppendChild(campo(T::tcDe2, id, u"valor_total"_s, 1, 15, 1, dec(v.ValorServicos), u"Valor do Serviço"_s));
        g->AppendChild(campo(T::tcDe2, id, u"valor_desconto"_s, 1, 15, 0, dec(v.DescontoIncondicionado),
                             u"Valor do desconto"_s));
        g->AppendChild(campo(T::tcDe2, id, u"valor_ir"_s, 1, 15, 1, dec(v.ValorIr)));
        g->AppendChild(campo(T::tcDe2, id, u"valor_inss"_s, 1, 15, 0, dec(v.ValorInss)));
        g->AppendChild(campo(T::tcDe2, id, u"valor_contribuicao_social"_s, 1, 15, 0, dec(v.ValorCsll)));
        g->AppendChild(campo(T::tcDe2, id, u"valor_pis"_s, 1, 15, 0, dec(v.ValorPis), u"Valor do PIS"_s));
        g->AppendChild(campo(T::tcDe2, id, u"valor_cofins"_s, 1, 15, 0, dec(v.ValorCofins), u"Valor do COFINS"_s));
        g->AppendChild(campo(T::tcStr, id, u"observacao"_s, 1, 1000, 0, NFSe.OutrasInformacoes, u"Outras Informações"_s));
        const TgIBSCBS &trib = NFSe.IBSCBS.valores.trib.gIBSCBS;
        // Needs both the tax situation and its classification code. The figures written come from
        // infNFSe.IBSCBS, while the test looks at the IBSCBS group of the declaration.
        if (trib.CST != TCSTIBSCBS::cstNenhum && !trib.cClassTrib.isEmpty())
            g->AppendChild(TVIVoNFSeProviderIPM::GerarIBSCBSEmitido(*this, NFSe.infNFSe.IBSCBS));
        return g;
    }

    std::unique_ptr<TVIVoXmlNode> prestador()
    {
        auto g = CriarElemento(u"prestador"_s);
        g->AppendChild(campo(T::tcStr, u"#1"_s, u"cpfcnpj"_s, 11, 14, 1,
                             vx::TextFold::digitsOnly(NFSe.Prestador.IdentificacaoPrestador.CpfCnpj), u"CNPJ(MF)"_s));
        // The IBGE code is converted to the system's own city code on the way out. The reader does
        // the reverse with CodMun4ToCodIBGE, so the two conversions have to stay a matching pair.
        g->AppendChild(campo(T::tcStr, u"#1"_s, u"cidade"_s, 1, 9, 0,
                             CodIBGEToCodMun4(NFSe.Prestador.Endereco.CodigoMunicipio.toInt())));
        return g;
    }

    // The customer takes one of two shapes. A foreign document selects type "E" with free-text
    // state, country and city; otherwise the type is "F" or "J" with a CPF or CNPJ and a city
    // code. The remaining name, address and contact fields are common to both.
    std::unique_ptr<TVIVoXmlNode> tomador()
    {
        auto g = CriarElemento(u"tomador"_s);
        const QString id = u"#1"_s;
        const TDadosTomador &t = NFSe.Tomador;
        const int o = 1;
        g->AppendChild(campo(T::tcStr, id, u"endereco_informado"_s, 1, 1, 0, m_p.SimNaoOpcToStr(t.Endereco.EnderecoInformado)));
        const QString estrangeiro = t.IdentificacaoTomador.DocEstrangeiro.trimmed();
        if (!estrangeiro.isEmpty()) {
            g->AppendChild(campo(T::tcStr, id, u"tipo"_s, 1, 1, 1, u"E"_s));
            g->AppendChild(campo(T::tcStr, id, u"identificador"_s, 1, 20, 1, estrangeiro));
            g->AppendChild(campo(T::tcStr, id, u"estado"_s, 1, 100, 1, t.Endereco.UF));
            g->AppendChild(campo(T::tcStr, id, u"pais"_s, 1, 100, 1, t.Endereco.xPais));
        } else {
            const QString doc = vx::TextFold::digitsOnly(t.IdentificacaoTomador.CpfCnpj);
            // The length of the document can overrule the declared type: a customer marked as a
            // person with an 11-digit number is sent as "F", but with 14 digits as "J". An empty
            // document keeps the declared type.
            const bool pf = (t.IdentificacaoTomador.Tipo == TTipoPessoa::tpPFNaoIdentificada ||
                             t.IdentificacaoTomador.Tipo == TTipoPessoa::tpPF) &&
                            doc.size() < 14;
            g->AppendChild(campo(T::tcStr, id, u"tipo"_s, 1, 1, 1, pf ? u"F"_s : u"J"_s));
            g->AppendChild(campo(T::tcStr, id, u"cpfcnpj"_s, 1, 14, o, doc, u"CNPJ(MF)"_s));
            g->AppendChild(campo(T::tcStr, id, u"ie"_s, 0, 16, o, vx::TextFold::digitsOnly(t.IdentificacaoTomador.InscricaoEstadual),
                                 u"Inscrição Estadual"_s));
        }
        g->AppendChild(campo(T::tcStr, id, u"nome_razao_social"_s, 1, 100, o, t.RazaoSocial, u"Razão social ou Nome"_s));
        g->AppendChild(campo(T::tcStr, id, u"sobrenome_nome_fantasia"_s, 1, 100, o, t.NomeFantasia));
        g->AppendChild(campo(T::tcStr, id, u"logradouro"_s, 1, 70, o, t.Endereco.Endereco, u"Logradouro"_s));
        g->AppendChild(campo(T::tcStr, id, u"email"_s, 1, 100, o, t.Contato.Email));
        g->AppendChild(campo(T::tcStr, id, u"numero_residencia"_s, 1, 8, 0, t.Endereco.Numero, u"Número do Logradouro"_s));
        g->AppendChild(campo(T::tcStr, id, u"complemento"_s, 1, 50, o, t.Endereco.Complemento, u"Complemento"_s));
        g->AppendChild(campo(T::tcStr, id, u"ponto_referencia"_s, 1, 100, o, t.Endereco.PontoReferencia));
        g->AppendChild(campo(T::tcStr, id, u"bairro"_s, 1, 30, o, t.Endereco.Bairro, u"Bairro"_s));
        // A foreign city has no code to convert, so its name is sent, with room for 100 characters
        // instead of 9. The reader makes the same distinction by the "E" type.
        if (!estrangeiro.isEmpty())
            g->AppendChild(campo(T::tcStr, id, u"cidade"_s, 1, 100, o, t.Endereco.xMunicipio));
        else
            g->AppendChild(campo(T::tcStr, id, u"cidade"_s, 1, 9, o, CodIBGEToCodMun4(t.Endereco.CodigoMunicipio.toInt())));
        g->AppendChild(campo(T::tcStr, id, u"cep"_s, 1, 8, o, vx::TextFold::digitsOnly(t.Endereco.CEP)));
        g->AppendChild(campo(T::tcStr, id, u"ddd_fone_comercial"_s, 1, 3, o, t.Contato.DDD, u"DDD"_s));
        g->AppendChild(campo(T::tcStr, id, u"fone_comercial"_s, 1, 9, o, t.Contato.Telefone));
        // The model has no source used here for home phone and fax, so the four elements are
        // generated with empty values. Area codes are recognised by their "ddd" prefix and get a
        // maximum of 3 characters, the numbers 9.
        for (const char16_t *vazio : {u"ddd_fone_residencial", u"fone_residencial", u"ddd_fax", u"fone_fax"}) {
            const QString tag = QString::fromUtf16(vazio);
            g->AppendChild(campo(T::tcStr, id, tag, 1, tag.startsWith(u"ddd"_s) ? 3 : 9, o, QString()));
        }
        return g;
    }

    std::unique_ptr<TVIVoXmlNode> itens(int atividade)
    {
        auto g = CriarElemento(u"itens"_s);
        const QString id = u"#"_s;
        const TDadosServico &s = NFSe.Servico;
        // Going over ten items only raises an alert; the loop below still writes all of them, so
        // nothing is dropped from the note silently.
        if (s.ItemServico.Count() > 10)
            AdicionarAlerta(id, u"lista"_s, {}, u"Número de ocorrências maior que o máximo permitido - Máximo 10"_s);
        for (int i = 0; i < s.ItemServico.Count(); ++i) {
            const TItemServicoCollectionItem &it = s.ItemServico.Items(i);
            auto l = CriarElemento(u"lista"_s);
            l->AppendChild(campo(T::tcStr, id, u"tributa_municipio_prestador"_s, 1, 1, 1, m_p.SimNaoToStr(it.TribMunPrestador)));
            l->AppendChild(campo(T::tcStr, id, u"codigo_local_prestacao_servico"_s, 1, 9, 1,
                                 CodIBGEToCodMun4(it.CodMunPrestacao.toInt())));
            l->AppendChild(campo(T::tcStr, id, u"unidade_codigo"_s, 1, 9, 0, UnidadeToStr(it.TipoUnidade)));
            l->AppendChild(campo(T::tcDe10, id, u"unidade_quantidade"_s, 1, 15, 0, dec(it.Quantidade)));
            l->AppendChild(campo(T::tcDe10, id, u"unidade_valor_unitario"_s, 1, 15, 0, dec(it.ValorUnitario)));
            l->AppendChild(campo(T::tcStr, id, u"codigo_item_lista_servico"_s, 1, 9, 1, vx::TextFold::digitsOnly(it.ItemListaServico)));
            // The NBS code is taken from the service as a whole, so it repeats identically in the
            // lines of the note, unlike the codes around it that belong to the item.
            l->AppendChild(campo(T::tcStr, id, u"codigo_nbs"_s, 1, 9, 0, vx::TextFold::digitsOnly(s.CodigoNBS)));
            l->AppendChild(campo(T::tcStr, id, u"codigo_atividade"_s, 1, 9, atividade, vx::TextFold::digitsOnly(it.CodigoCnae)));
            // An item without a description of its own borrows the service's general text, because
            // the line must not go out with an empty "descritivo".
            QString descritivo = it.Descricao.isEmpty() ? s.Discriminacao : it.Descricao;
            // The guard matters: QString::replace with an empty search text would insert the
            // city's line-break mark around every character of the description.
            if (!Opcoes().QuebraLinha.isEmpty())
                descritivo.replace(Opcoes().QuebraLinha, m_p.ConfigGeral().QuebradeLinha);
            l->AppendChild(campo(T::tcStr, id, u"descritivo"_s, 1, 1000, 1, descritivo));
            // A zero rate on the item means it was not given there, and the service's rate is
            // used. An item at 0 in a service at 3 is sent with 3; an item at 2 keeps its 2.
            l->AppendChild(campo(T::tcDe4, id, u"aliquota_item_lista_servico"_s, 1, 15, 1,
                                 dec(it.Aliquota != Decimal() ? it.Aliquota : s.Valores.Aliquota)));
            l->AppendChild(campo(T::tcInt, id, u"situacao_tributaria"_s, 1, 4, 1, it.SituacaoTributaria));
            l->AppendChild(campo(T::tcDe2, id, u"valor_tributavel"_s, 1, 15, 0, dec(it.ValorTributavel)));
            l->AppendChild(campo(T::tcDe2, id, u"valor_deducao"_s, 1, 15, 0, dec(it.ValorDeducoes)));
            l->AppendChild(campo(T::tcDe2, id, u"valor_desconto_incondicional"_s, 1, 15, 0, dec(it.DescontoIncondicionado)));
            // Tax situations 3 and 4 turn "valor_issrf" into a mandatory field, so its value is
            // requested even when it is zero. For the others it is passed as optional.
            const bool retido = it.SituacaoTributaria == 3 || it.SituacaoTributaria == 4;
            l->AppendChild(campo(T::tcDe2, id, u"valor_issrf"_s, 1, 15, retido ? 1 : 0, dec(it.ValorISSRetido),
                                 u"Valor do Imposto sobre Serviço"_s));
            l->AppendChild(campo(T::tcStr, id, u"cno"_s, 1, 15, 0, it.CodCNO));
            g->AppendChild(std::move(l));
        }
        return g;
    }

    std::unique_ptr<TVIVoXmlNode> genericos()
    {
        auto g = CriarElemento(u"genericos"_s);
        // As with the items, exceeding ten lines is reported as an alert and the extra lines are
        // still written.
        if (NFSe.Genericos.Count() > 10)
            AdicionarAlerta(u"#"_s, u"linha"_s, {}, u"Número de ocorrências maior que o máximo permitido - Máximo 10"_s);
        for (int i = 0; i < NFSe.Genericos.Count(); ++i) {
            auto l = CriarElemento(u"linha"_s);
            l->AppendChild(campo(T::tcStr, u"#"_s, u"titulo"_s, 1, 50, 0, NFSe.Genericos.Items(i).Titulo,
                                 u"Título do campo livre"_s));
            l->AppendChild(campo(T::tcStr, u"#"_s, u"descricao"_s, 1, 200, 0, NFSe.Genericos.Items(i).Descricao,
                                 u"Conteúdo do campo livre."_s));
            g->AppendChild(std::move(l));
        }
        return g;
    }

    std::unique_ptr<TVIVoXmlNode> formaPagamento()
    {
        auto g = CriarElemento(u"forma_pagamento"_s);
        const TCondicaoPagamento &c = NFSe.CondicaoPagamento;
        g->AppendChild(campo(T::tcStr, u"#1"_s, u"tipo_pagamento"_s, 1, 1, 1, m_p.CondicaoPagToStr(c.Condicao)));
        // QtdParcela decides whether the group appears, but the lines come from the Parcelas list.
        // The caller has to keep both in step: a count of 2 with an empty list produces a
        // "parcelas" element with nothing inside.
        if (c.QtdParcela >= 1) {
            auto ps = CriarElemento(u"parcelas"_s);
            if (c.Parcelas.Count() > 10)
                AdicionarAlerta(u"#"_s, u"parcela"_s, {}, u"Número de ocorrências maior que o máximo permitido - Máximo 10"_s);
            for (int i = 0; i < c.Parcelas.Count(); ++i) {
                const TParcelasCollectionItem &p = c.Parcelas.Items(i);
                auto e = CriarElemento(u"parcela"_s);
                e->AppendChild(campo(T::tcStr, u"#"_s, u"numero"_s, 1, 2, 1, p.Parcela));
                e->AppendChild(campo(T::tcDe2, u"#"_s, u"valor"_s, 1, 15, 1, dec(p.Valor)));
                e->AppendChild(campo(T::tcDatVcto, u"#"_s, u"data_vencimento"_s, 10, 10, 1, p.DataVencimento));
                ps->AppendChild(std::move(e));
            }
            g->AppendChild(std::move(ps));
        }
        return g;
    }

    TVIVoNFSeProviderIPM &m_p;
};

// ---------------------------------------------------------------- reader

class LeitorIPM
{
public:
    // Only references are stored, so provider, base reader and note must all outlive this object.
    // The base reader is there for its lookups of city names and service descriptions.
    LeitorIPM(TVIVoNFSeProviderIPM &p, TNFSeRClass &base, TNFSe &n) : m_p(p), m_base(base), n(n) {}

    // Fills the note group by group, in an order that carries dependencies. The customer is read
    // before the items, which may take its city as the place of taxation, and the items before
    // "nf", whose net value subtracts the withheld ISS they have summed. Groups absent from the
    // XML leave their part of the note untouched.
    void ler(const TVIVoXmlNode &elemento)
    {
        // The notes may sit under an outer element or be the root themselves. When no "nfse" child
        // is found, the element received is taken as the note.
        const TVIVoXmlNode *e = no(&elemento, u"nfse"_s);
        if (!e)
            e = &elemento;
        // Read ahead of everything else because tomador() compares the customer's city with it to
        // tell a local company from one outside the municipality.
        m_codPrestador = CodMun4ToCodIBGE(filho(no(e, u"prestador"_s), u"cidade"_s));
        if (const auto *g = no(e, u"rps"_s))
            rps(*g);
        if (const auto *g = no(e, u"tomador"_s))
            tomador(*g);
        if (const auto *g = no(e, u"prestador"_s))
            prestador(*g);
        if (const auto *g = no(e, u"itens"_s))
            itens(*g);
        if (const auto *g = no(e, u"nf"_s))
            nf(*g);
        if (const auto *g = no(e, u"forma_pagamento"_s))
            formaPagamento(*g);
    }

private:
    QString nomeDaCidade(const QString &codigo, QString &uf) const { return m_base.ObterNomeMunicipioUF(codigo.toInt(), uf); }
    // Undoes the writer's replacement: the city's line-break mark in a text becomes a real line
    // break again.
    QString quebras(QString t) const { return t.replace(m_p.ConfigGeral().QuebradeLinha, u"\r\n"_s); }

    void rps(const TVIVoXmlNode &g)
    {
        // The RPS moment serves as the note's issue date for now; nf() replaces it when the reply
        // brings the date of the NFS-e itself.
        n.DataEmissao = dataEHora(filho(&g, u"data_emissao_recibo_provisorio"_s), filho(&g, u"hora_emissao_recibo_provisorio"_s));
        n.DataEmissaoRps = n.DataEmissao;
        n.IdentificacaoRps.Numero = filho(&g, u"nro_recibo_provisorio"_s);
        n.IdentificacaoRps.Serie = filho(&g, u"serie_recibo_provisorio"_s);
    }

    void tomador(const TVIVoXmlNode &g)
    {
        TDadosTomador &t = n.Tomador;
        bool ok = false;
        t.RazaoSocial = filho(&g, u"nome_razao_social"_s);
        t.NomeFantasia = filho(&g, u"sobrenome_nome_fantasia"_s);
        t.Endereco.EnderecoInformado = m_p.StrToSimNaoOpc(ok, filho(&g, u"endereco_informado"_s));
        t.Endereco.Endereco = filho(&g, u"logradouro"_s);
        t.Endereco.Numero = filho(&g, u"numero_residencia"_s);
        t.Endereco.Complemento = filho(&g, u"complemento"_s);
        t.Endereco.PontoReferencia = filho(&g, u"ponto_referencia"_s);
        t.Endereco.Bairro = filho(&g, u"bairro"_s);
        t.IdentificacaoTomador.CpfCnpj = vx::TextFold::digitsOnly(filho(&g, u"cpfcnpj"_s));
        const QString tipo = filho(&g, u"tipo"_s);
        t.Contato.DDD = filho(&g, u"ddd_fone_comercial"_s);
        t.Contato.Telefone = filho(&g, u"fone_comercial"_s);
        t.Contato.Email = filho(&g, u"email"_s);
        // Type "E" keeps city, state and country as plain text. The other types carry a city code,
        // from which the name and, if still empty, the state are looked up.
        if (tipo != u"E"_s) {
            t.Endereco.CodigoMunicipio = CodMun4ToCodIBGE(filho(&g, u"cidade"_s));
            t.Endereco.CEP = filho(&g, u"cep"_s);
            QString uf;
            t.Endereco.xMunicipio = nomeDaCidade(t.Endereco.CodigoMunicipio, uf);
            if (t.Endereco.UF.isEmpty())
                t.Endereco.UF = uf;
            QString &doc = t.IdentificacaoTomador.CpfCnpj;
            // Anything other than "J" or "2" is treated as a person, including a missing type. The
            // document is padded to match, so a CPF that lost its zeros, "123456789", becomes
            // "00123456789", and a company's number is filled up to 14 digits.
            if (tipo != u"J"_s && tipo != u"2"_s) {
                doc = preencher(doc, 11);
                t.IdentificacaoTomador.Tipo = TTipoPessoa::tpPF;
            } else {
                doc = preencher(doc, 14);
                // Local or outside depends on comparing converted IBGE codes, not names. This is
                // why the provider's city had to be known before this group was read.
                t.IdentificacaoTomador.Tipo = t.Endereco.CodigoMunicipio == m_codPrestador ? TTipoPessoa::tpPJdoMunicipio
                                                                                            : TTipoPessoa::tpPJforaMunicipio;
            }
            t.IdentificacaoTomador.InscricaoEstadual = filho(&g, u"ie"_s);
        } else {
            t.IdentificacaoTomador.DocEstrangeiro = filho(&g, u"identificador"_s);
            t.Endereco.UF = filho(&g, u"estado"_s);
            t.Endereco.xPais = filho(&g, u"pais"_s);
            t.Endereco.xMunicipio = filho(&g, u"cidade"_s);
        }
    }

    void prestador(const TVIVoXmlNode &g)
    {
        TDadosPrestador &p = n.Prestador;
        p.IdentificacaoPrestador.CpfCnpj = preencher(vx::TextFold::digitsOnly(filho(&g, u"cpfcnpj"_s)), 14);
        p.Endereco.CodigoMunicipio = CodMun4ToCodIBGE(filho(&g, u"cidade"_s));
        QString uf;
        p.Endereco.xMunicipio = nomeDaCidade(p.Endereco.CodigoMunicipio, uf);
        if (p.Endereco.UF.isEmpty())
            p.Endereco.UF = uf;
    }

    void itens(const TVIVoXmlNode &g)
    {
        TValores &v = n.Servico.Valores;
        // The totals are accumulated with += in the loop, so they start from zero here. Without
        // the reset, values already in the note would be counted together with the items.
        v.ValorIssRetido = v.BaseCalculo = v.ValorIss = v.ValorInss = v.Aliquota = Decimal();
        std::vector<TVIVoXmlNode *> lista = g.Childrens().FindAllAnyNs(u"lista"_s);
        // Some documents name the lines "item" instead of "lista". The second name is tried only
        // when the first finds nothing, so the two are not mixed.
        if (lista.empty())
            lista = g.Childrens().FindAllAnyNs(u"item"_s);
        bool ok = false;
        for (const TVIVoXmlNode *e : lista) {
            TItemServicoCollectionItem &it = n.Servico.ItemServico.New();
            it.TribMunPrestador = m_p.StrToSimNao(ok, filho(e, u"tributa_municipio_prestador"_s));
            it.CodMunPrestacao = CodMun4ToCodIBGE(filho(e, u"codigo_local_prestacao_servico"_s));
            it.ItemListaServico = preencher(filho(e, u"codigo_item_lista_servico"_s), 4);
            it.xItemListaServico = m_base.ObterDescricaoServico(it.ItemListaServico);
            if (const QString u = filho(e, u"unidade_codigo"_s); !u.isEmpty())
                it.TipoUnidade = StrToUnidade(ok, u);
            it.CodigoCnae = preencher(filho(e, u"codigo_atividade"_s), 9);
            it.Quantidade = decimal(e, u"unidade_quantidade"_s);
            it.ValorUnitario = decimal(e, u"unidade_valor_unitario"_s);
            it.Descricao = quebras(filho(e, u"descritivo"_s));
            it.Aliquota = decimal(e, u"aliquota_item_lista_servico"_s);
            it.SituacaoTributaria = filho(e, u"situacao_tributaria"_s).toInt();
            // The taxable value is also the calculation base, and the deduction is stored beside
            // it without being subtracted again.
            it.ValorTributavel = it.BaseCalculo = decimal(e, u"valor_tributavel"_s);
            it.ValorDeducoes = decimal(e, u"valor_deducao"_s);
            it.ValorISSRetido = decimal(e, u"valor_issrf"_s);
            // The writer's name and the one the system's replies use.
            it.DescontoIncondicionado = no(e, u"valor_desconto_incondicional"_s)
                                            ? decimal(e, u"valor_desconto_incondicional"_s)
                                            : decimal(e, u"ValorDescontoIncondicional"_s);
            it.CodCNO = filho(e, u"cno"_s);
            it.ValorTotal = it.ValorUnitario * it.Quantidade;
            // The ISS is worked out, not read: a base of 1000.00 at rate 2 gives 2 * 1000 / 100 =
            // 20.00. The base must therefore be set before this line.
            it.ValorISS = it.Aliquota * it.BaseCalculo / Decimal::fromInt(100);
            // Unlike the sums that follow, the rate is simply overwritten, so in a note with items
            // at different rates the service keeps that of the last one.
            v.Aliquota = it.Aliquota;
            v.ValorIssRetido += it.ValorISSRetido;
            v.BaseCalculo += it.BaseCalculo;
            v.ValorIss += it.ValorISS;
            // A provisional sum from the items. When the document has an "nf" group, nf() runs
            // later and replaces it with the total stated there.
            v.ValorInss += decimal(e, u"valor_inss"_s);
        }
        // Withholding is inferred from the amount: a sum above zero marks the ISS as withheld, and
        // otherwise the field stays as it was.
        if (v.ValorIssRetido > Decimal())
            v.IssRetido = TnfseSituacaoTributaria::stRetencao;
        if (n.Servico.ItemServico.Count() > 0) {
            // The first item speaks for the whole service. Its place of performance becomes the
            // service's city, and its answer on where the tax is due settles the city of
            // incidence: the customer's city when the answer is no, the place of performance
            // otherwise.
            const TItemServicoCollectionItem &primeiro = n.Servico.ItemServico.Items(0);
            n.Servico.CodigoMunicipio = primeiro.CodMunPrestacao;
            n.Servico.MunicipioIncidencia = primeiro.TribMunPrestador == TnfseSimNao::snNao
                                                ? n.Tomador.Endereco.CodigoMunicipio.toInt()
                                                : n.Servico.CodigoMunicipio.toInt();
            QString uf;
            const QString nome = n.Servico.MunicipioIncidencia > 0
                                     ? m_base.ObterNomeMunicipioUF(n.Servico.MunicipioIncidencia, uf)
                                     : QString();
            // Shown as name and state, such as "Curitiba/PR". Without a valid city code the text
            // is left empty, since joining empty parts would leave a lone slash.
            n.Servico.MunicipioPrestacaoServico = n.Servico.xMunicipioIncidencia =
                n.Servico.MunicipioIncidencia > 0 ? nome + u'/' + uf : QString();
        }
    }

    // Reads the note's identification, status and totals. It accepts two sets of names: those this
    // program writes and those the service uses when it answers with an issued note.
    void nf(const TVIVoXmlNode &g)
    {
        TValores &v = n.Servico.Valores;
        n.Numero = filho(&g, u"numero"_s);
        n.CodigoVerificacao = filho(&g, u"codigo_autenticidade"_s);
        if (n.CodigoVerificacao.isEmpty())
            n.CodigoVerificacao = filho(&g, u"cod_verificador_autenticidade"_s);
        // A link escaped twice still holds "&amp;" after the XML has been parsed. Replacing it
        // gives an address with plain separators between its query values.
        n.Link = filho(&g, u"link_nfse"_s).replace(u"&amp;"_s, u"&"_s);
        QDate competencia = dataVcto(&g, u"data_fato_gerador"_s);
        if (!competencia.isValid())
            competencia = dataVcto(&g, u"data_fato"_s);
        if (competencia.isValid())
            n.Competencia = QDateTime(competencia, QTime(0, 0));
        // An empty "numero" means the group uses the reply's names, so number, series and issue
        // moment are taken from those. An invalid moment leaves the issue date that came from the
        // RPS.
        if (n.Numero.isEmpty()) {
            n.Numero = filho(&g, u"numero_nfse"_s);
            n.SeriePrestacao = filho(&g, u"serie_nfse"_s);
            const QDateTime d = dataEHora(filho(&g, u"data_nfse"_s), filho(&g, u"hora_nfse"_s));
            if (d.isValid())
                n.DataEmissao = d;
        }
        // The letter "C" takes precedence over the numeric code. A code that is not recognised
        // changes nothing, so the note keeps the status it had.
        if (filho(&g, u"situacao"_s) == u"C"_s) {
            n.SituacaoNfse = TStatusNFSe::snCancelado;
        } else if (const QString s = filho(&g, u"situacao_codigo_nfse"_s); !s.isEmpty()) {
            bool ok = false;
            const TStatusNFSe st = StrToStatusNFSe(ok, s);
            if (ok)
                n.SituacaoNfse = st;
        }
        n.OutrasInformacoes = quebras(filho(&g, u"observacao"_s));
        v.ValorServicos = decimal(&g, u"valor_total"_s);
        v.ValorIr = decimal(&g, u"valor_ir"_s);
        v.ValorInss = decimal(&g, u"valor_inss"_s);
        v.ValorCsll = decimal(&g, u"valor_contribuicao_social"_s);
        v.ValorPis = decimal(&g, u"valor_pis"_s);
        v.ValorCofins = decimal(&g, u"valor_cofins"_s);
        v.DescontoIncondicionado = decimal(&g, u"valor_desconto"_s);
        // Totals are derived from the fields just read plus the withheld ISS left by itens(). With
        // services of 1000, federal withholdings of 50, an unconditional discount of 10 and
        // withheld ISS of 20, the net value is 920 and the note's total, which ignores
        // withholdings, is 990.
        v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
        v.ValorLiquidoNfse = v.ValorServicos - (v.RetencoesFederais + v.ValorDeducoes + v.DescontoCondicionado +
                                                v.DescontoIncondicionado + v.ValorIssRetido);
        v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    }

    void formaPagamento(const TVIVoXmlNode &g)
    {
        bool ok = false;
        TCondicaoPagamento &c = n.CondicaoPagamento;
        // The ok result is not consulted, so an unknown or missing payment type is read as cash
        // payment, the default of StrToCondicaoPag.
        c.Condicao = m_p.StrToCondicaoPag(ok, filho(&g, u"tipo_pagamento"_s));
        if (const TVIVoXmlNode *ps = no(&g, u"parcelas"_s)) {
            for (const TVIVoXmlNode *p : ps->Childrens().FindAllAnyNs(u"parcela"_s)) {
                TParcelasCollectionItem &i = c.Parcelas.New();
                i.Parcela = filho(p, u"numero"_s);
                i.Valor = decimal(p, u"valor"_s);
                const QDate d = dataVcto(p, u"data_vencimento"_s);
                if (d.isValid())
                    i.DataVencimento = QDateTime(d, QTime(0, 0));
            }
            // The count comes from the instalments actually read, which is what the writer needs
            // to produce the group again.
            c.QtdParcela = c.Parcelas.Count();
        }
    }

    TVIVoNFSeProviderIPM &m_p;
    TNFSeRClass &m_base;
    TNFSe &n;
    QString m_codPrestador;
};

// ---------------------------------------------------------------- transport

// The multipart upload of the IPM endpoints: the query string of the
// operation after the endpoint; 1.00 with the login fields, 1.01 with the
// Basic header. The saved copy has the password masked; the header never
// reaches it.
class TransporteIPM : public ITransporteNFSe
{
public:
    // The query parameter and the credentials are held by value, so later changes in the provider
    // do not affect a transport already built. The TLS object is only referenced and has to stay
    // alive.
    TransporteIPM(vx::dfe::TDFeSSL &ssl, bool versao101, QString parametro, DadosDoFio modelo)
        : m_ssl(ssl), m_101(versao101), m_parametro(std::move(parametro)), m_modelo(std::move(modelo))
    {
    }
    QString Enviar(const ChamadaNFSe &c) override
    {
        // Clears the traces of the previous call first, so that a send which fails midway does not
        // show an earlier request or reply as its own.
        m_envio.clear();
        m_retorno.clear();
        DadosDoFio d = m_modelo;
        d.Mensagem = c.Mensagem;
        // The model's file name comes first, then the one of the call, and as a last resort the
        // prefix, as in "12-env.xml" for prefix "12".
        if (d.NomeArquivo.isEmpty())
            d.NomeArquivo = c.NomeArquivo.isEmpty() ? c.Prefixo + u"-env.xml"_s : c.NomeArquivo;
        PedidoNoFio p = PrepararEnvio(m_101 ? TFormaDoFio::Multi2 : TFormaDoFio::Multi1, d);
        if (m_101) {
            // User and password are joined with a colon and encoded in Windows-1252 before Base64,
            // so an accented character in the password yields one byte, not the two of UTF-8.
            const QByteArray credenciais = ParaWindows1252(d.Usuario + u':' + d.Senha);
            p.Cabecalhos.append({QByteArrayLiteral("Authorization"), "Basic " + credenciais.toBase64()});
        }
        m_envio = QString::fromUtf8(p.CopiaParaSalvar);
        const QString url = TVIVoNFSeProviderIPM::UrlComParametro(c.URL, m_parametro);
        // The raw body stays in m_retorno while the caller receives the adjusted text, so the
        // reply can still be inspected as it came from the server.
        PostarPedido(m_ssl, p, url, m_retorno);
        return TVIVoNFSeProviderIPM::AjustarRetorno(m_retorno);
    }

private:
    vx::dfe::TDFeSSL &m_ssl;
    bool m_101;
    QString m_parametro;
    DadosDoFio m_modelo;
};

} // namespace

// ---------------------------------------------------------------- provider

TVIVoNFSeProviderIPM::TVIVoNFSeProviderIPM(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorProprioDaLinha(c, ssl, d, DefinicaoPadrao(c.Geral().Versao == TVersaoNFSe::ve101))
{
    // The definition text was chosen by version in the initialiser; what follows sets the
    // behaviour shared by both versions. Signing is opt-in per city through the "Assinar"
    // parameter, separately for issuing and for cancelling.
    TConfigGeral &g = ConfigGeral();
    const TVIVoNFSeXConfigParams &p = g.Params;
    ConfigAssinar.RpsGerarNFSe = p.ParamTemValor(u"Assinar"_s, u"AssRpsGerarNfse"_s);
    const bool assinaCancelamento = p.ParamTemValor(u"Assinar"_s, u"AssCancelarNfse"_s);
    // PrepararCancelaNFSe reads this flag later to decide whether the message needs an Id
    // attribute, so it has to be settled here, at construction.
    if (auto it = ConfigMsgDados.Mensagens.find(u"CancelarNFSe"_s); it != ConfigMsgDados.Mensagens.end())
        it->Assinar = assinaCancelamento;
    g.ModoEnvio = TmodoEnvio::meUnitario;
    g.ConsultaNFSe = false;
    g.ConsultaLote = false;
    g.DetalharServico = true;
    g.FormatoArqEnvioSoap = TFormatoArq::tfaTxt;
    g.ImprimirOptanteSN = false;
    // A client certificate is used on the connection only when something is to be signed. The
    // login is required in either case.
    g.UseCertificateHTTP = ConfigAssinar.RpsGerarNFSe || assinaCancelamento;
    g.Autenticacao.RequerCertificado = g.UseCertificateHTTP;
    g.Autenticacao.RequerLogin = true;
    ConfigSchemas.Validar = false;
}

TVIVoNFSeProviderIPM101::TVIVoNFSeProviderIPM101(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TVIVoNFSeProviderIPM(c, ssl, d)
{
    // Runs after the base constructor and overrides its choice: 1.01 identifies itself by the
    // Basic header, so the connection goes without a certificate even when messages are signed.
    ConfigGeral().UseCertificateHTTP = false;
}

QString TVIVoNFSeProviderIPM::DefinicaoPadrao(bool versao101)
{
    // 1.01 leaves the query by RPS out: its form has never been seen on the
    // wire, and a query that cannot be sent is no service to offer.
    QString d = DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderIPM")).arg(versao101 ? u"EnviarUnitario,ConsultarLote,ConsultarNfse,CancelarNfse"_s
                   : u"EnviarUnitario,ConsultarLote,ConsultarRps,ConsultarNfse,CancelarNfse"_s);
    // The section heading is appended only for 1.00, in line with the list of services above,
    // where 1.01 has no query by RPS.
    if (!versao101)
        d += u"[ConsultarNFSeRps]\n"_s;
    return d;
}

void TVIVoNFSeProviderIPM::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderIPM>(u"TVIVoNFSeProviderIPM"_s);
}

void TVIVoNFSeProviderIPM101::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderIPM101>(u"TVIVoNFSeProviderIPM101"_s);
}

QString TVIVoNFSeProviderIPM::UrlComParametro(const QString &url, const QString &parametro)
{
    // An address that already selects the REST page has its own query string, and appending a
    // second one starting with "?" would spoil it. Other addresses get the parameter at the end.
    return url.contains(u"?pg=rest"_s) ? url : url + parametro;
}

// Chooses the query string for the operation. "nenhum" in ParametroExtra wins over everything and
// gives an empty one. Issuing and cancelling use "?eletron=1"; queries use "?formato_saida=2"
// unless the city's parameter asks for "eletron=1" there too.
QString TVIVoNFSeProviderIPM::ParametroDe(bool consulta) const
{
    const TVIVoNFSeXConfigParams &p = ConfigGeral().Params;
    if (p.ParamTemValor(u"ParametroExtra"_s, u"nenhum"_s))
        return {};
    if (!consulta || p.ParamTemValor(u"ParametroExtra"_s, u"eletron=1"_s))
        return u"?eletron=1"_s;
    return u"?formato_saida=2"_s;
}

// Reports one problem at a time, the user before the password, and treats blanks as missing. The
// result looks at the whole error list, so a response that already carried an error is also
// refused.
bool TVIVoNFSeProviderIPM::ExigirLogin(const TEmitenteConfNFSe &e, TNFSeWebserviceResponse &r)
{
    if (e.WSUser.trimmed().isEmpty())
        r.Erro(u"X119"_s, u"Usuário do webservice (Emitente.WSUser) não informado."_s);
    else if (e.WSSenha().trimmed().isEmpty())
        r.Erro(u"X120"_s, u"Senha do webservice (Emitente.WSSenha) não informada."_s);
    return r.Erros.isEmpty();
}

bool TVIVoNFSeProviderIPM::credenciais(TNFSeWebserviceResponse &r)
{
    return ExigirLogin(Configuracoes().Geral().Emitente, r);
}

void TVIVoNFSeProviderIPM::PrepararEmitir(TNFSeEmiteResponse &r)
{
    // The general preparation only runs with complete credentials; otherwise the response keeps
    // the login error and no RPS is processed.
    if (credenciais(r))
        TVIVoNFSeProviderProprio::PrepararEmitir(r);
}

QString TVIVoNFSeProviderIPM::cidade() const
{
    return CodIBGEToCodMun4(ConfigGeral().CodIBGE.toInt());
}

// Takes a snapshot of the current operation: m_parametro must already have been set by the message
// step. The certificate switch is copied to the TLS object each time, so it reflects the
// configuration at this moment.
std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderIPM::CriarTransporte()
{
    const TEmitenteConfNFSe &e = Configuracoes().Geral().Emitente;
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    DadosDoFio modelo;
    modelo.Usuario = e.WSUser.trimmed();
    modelo.Senha = e.WSSenha().trimmed();
    modelo.xProvedor = Configuracoes().Geral().xProvedor();
    return std::make_unique<TransporteIPM>(m_ssl, Versao101(), m_parametro, std::move(modelo));
}

// Turns whatever the server sends into XML that tratarRetorno can parse. JSON is rebuilt as a
// "retorno" with one message, plain text is wrapped in one, a trailing HTML block is cut off, and
// the rest only has its entities and white space tidied.
QString TVIVoNFSeProviderIPM::AjustarRetorno(const QString &corpo)
{
    QString t = RemoverDeclaracaoXml(corpo).trimmed();
    // A cheap textual test for JSON, made before parsing. A body that looks like JSON but has no
    // "retorno" object gives an empty string, which tratarRetorno reports as an empty reply.
    if (t.contains(u"{\""_s) && t.contains(u"\":\""_s)) {
        const QJsonDocument j = QJsonDocument::fromJson(t.toUtf8());
        const QJsonObject r = j.object().value(u"retorno"_s).toObject();
        if (!j.isObject() || !j.object().contains(u"retorno"_s) || !j.object().value(u"retorno"_s).isObject())
            return {};
        const QJsonValue cv = r.value(u"code"_s);
        // The code may arrive as text or as a number and is brought to five characters: 1 becomes
        // "00001", which ProcessarMensagemErros takes as a success notice, and "123456" is cut to
        // "12345". A missing code ends up as "00000".
        QString codigo = (cv.isString() ? cv.toString() : QString::number(cv.toInteger())).trimmed();
        codigo = codigo.size() < 5 ? codigo.rightJustified(5, u'0') : codigo.left(5);
        return u"<retorno><mensagem><codigo>"_s + EscaparValor(codigo) + u"</codigo><Mensagem>"_s +
               EscaparValor(r.value(u"msg"_s).toString()) + u"</Mensagem><Correcao></Correcao></mensagem></retorno>"_s;
    }
    // The printable HTML is not needed and need not be well-formed XML. Everything from its tag
    // onwards is dropped, and the root element it was in is closed by hand.
    if (const qsizetype html = t.indexOf(u"<codigo_html>"_s); html >= 0) {
        t = t.left(html) + u"</retorno>"_s;
    } else if (!t.contains(u'<')) {
        t = u"<retorno><mensagem><codigo>999</codigo><Mensagem>"_s + EscaparValor(t) +
            u"</Mensagem></mensagem></retorno>"_s;
    } else if (!t.contains(u'>')) {
        t = u"<retorno><mensagem><codigo></codigo><Mensagem>"_s + EscaparValor(t) +
            u"</Mensagem><Correcao></Correcao></mensagem></retorno>"_s;
    }
    // The accents the system writes as HTML entities become letters, and a
    // bare "&" (the links carry them) is escaped; references that are XML
    // stay, so an escaped "<" of a message can never turn into markup.
    t = EscaparEComerciaisSoltos(DecodificarAcentosNomeados(t));
    // White space between tags is removed so that it does not turn into text nodes. Text inside an
    // element is kept, with its line ends reduced to a single newline.
    static const QRegularExpression entreTags(u">\\s+<"_s);
    t.replace(entreTags, u"><"_s);
    t.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    return t.trimmed();
}

// Adds the identification of the issued note to the "nf" group of an XML that has none yet, using
// the names that the reader's nf() looks for in replies. Empty input or a document without that
// group gives an empty string, which the caller takes as nothing to load.
QString TVIVoNFSeProviderIPM::IncluirDadosNFSe(const QString &xml, const QString &protocolo, const QString &link,
                                               const QString &numero, const QString &serie, const QDateTime &data)
{
    if (xml.trimmed().isEmpty())
        return {};
    vx::dfe::TVIVoXmlDocument doc;
    doc.LoadFromXml(xml);
    TVIVoXmlNode *nf = doc.Root() ? doc.Root()->Childrens().FindAnyNs(u"nf"_s) : nullptr;
    if (!nf)
        return {};
    // Date and time are formatted once and split by position: in "05/03/2024 14:30:00" the first
    // 10 characters are the date and those from index 11 the time. An invalid moment leaves both
    // elements empty.
    const QString momento = data.isValid() ? data.toString(u"dd/MM/yyyy HH:mm:ss"_s) : QString();
    const std::pair<const char16_t *, QString> valores[] = {
        {u"cod_verificador_autenticidade", protocolo}, {u"link_nfse", link},
        {u"numero_nfse", numero},                      {u"serie_nfse", serie},
        {u"data_nfse", momento.left(10)},              {u"hora_nfse", momento.mid(11)}};
    for (const auto &[nome, valor] : valores)
        nf->AddChild(QString::fromUtf16(nome))->setText(valor);
    return RemoverDeclaracaoXml(doc.Xml());
}

// Renders the IBS and CBS figures of an issued note: first the rates by state, municipality and
// federation, then the totals. It only formats values already present in the structure and
// calculates nothing, and the fields are requested as mandatory, zeros included.
std::unique_ptr<TVIVoXmlNode> TVIVoNFSeProviderIPM::GerarIBSCBSEmitido(TNFSeWClass &w, const TIBSCBSNfse &i)
{
    auto v = [&](const char16_t *tag, int max, const Decimal &x) {
        return w.GerarCampo(TVIVoTipoCampo::tcDe2, u"#1"_s, QString::fromUtf16(tag), 1, max, 1, QVariant::fromValue(x));
    };
    // Receives pointers to the owners because the elements of an initializer_list are const and a
    // unique_ptr could not be moved out of them. After the call the variables passed are null and
    // must not be used again.
    auto grupo = [&](const char16_t *nome, std::initializer_list<std::unique_ptr<TVIVoXmlNode> *> filhos) {
        auto g = w.CriarElemento(QString::fromUtf16(nome));
        for (auto *f : filhos)
            g->AppendChild(std::move(*f));
        return g;
    };
    auto g = w.CriarElemento(u"IBSCBS"_s);
    g->AppendChild(v(u"pRedutor", 2, i.pRedutor));
    {
        auto valores = w.CriarElemento(u"valores"_s);
        valores->AppendChild(v(u"vBC", 15, i.valores.vBC));
        auto a = v(u"pIBSUF", 2, i.valores.uf.pIBSUF), b = v(u"pRedAliqUF", 3, i.valores.uf.pRedAliqUF),
             c = v(u"pAliqEfetUF", 2, i.valores.uf.pAliqEfetUF);
        valores->AppendChild(grupo(u"uf", {&a, &b, &c}));
        auto d = v(u"pIBSMun", 2, i.valores.mun.pIBSMun), e = v(u"pRedAliqMun", 3, i.valores.mun.pRedAliqMun),
             f = v(u"pAliqEfetMun", 2, i.valores.mun.pAliqEfetMun);
        valores->AppendChild(grupo(u"mun", {&d, &e, &f}));
        auto h = v(u"pCBS", 2, i.valores.fed.pCBS), j = v(u"pRedAliqCBS", 3, i.valores.fed.pRedAliqCBS),
             k = v(u"pAliqEfetCBS", 2, i.valores.fed.pAliqEfetCBS);
        valores->AppendChild(grupo(u"fed", {&h, &j, &k}));
        g->AppendChild(std::move(valores));
    }
    // The totals nest in the same manner: the overall value, then the IBS with its credit, state
    // and municipal parts, and finally the CBS. Children are completed before being moved into
    // their parent.
    const TtotCIBS &t = i.totCIBS;
    auto tot = w.CriarElemento(u"totCIBS"_s);
    tot->AppendChild(v(u"vTotNF", 15, t.vTotNF));
    auto gibs = w.CriarElemento(u"gIBS"_s);
    gibs->AppendChild(v(u"vIBSTot", 15, t.gIBS.vIBSTot));
    auto p1 = v(u"pCredPresIBS", 2, t.gIBS.gIBSCredPres.pCredPresIBS), p2 = v(u"vCredPresIBS", 15, t.gIBS.gIBSCredPres.vCredPresIBS);
    gibs->AppendChild(grupo(u"gIBSCredPres", {&p1, &p2}));
    auto u1 = v(u"vDifUF", 15, t.gIBS.gIBSUFTot.vDifUF), u2 = v(u"vIBSUF", 15, t.gIBS.gIBSUFTot.vIBSUF);
    gibs->AppendChild(grupo(u"gIBSUFTot", {&u1, &u2}));
    auto m1 = v(u"vDifMun", 15, t.gIBS.gIBSMunTot.vDifMun), m2 = v(u"vIBSMun", 15, t.gIBS.gIBSMunTot.vIBSMun);
    gibs->AppendChild(grupo(u"gIBSMunTot", {&m1, &m2}));
    tot->AppendChild(std::move(gibs));
    auto gcbs = w.CriarElemento(u"gCBS"_s);
    auto c1 = v(u"pCredPresCBS", 2, t.gCBS.gCBSCredPres.pCredPresCBS), c2 = v(u"vCredPresCBS", 15, t.gCBS.gCBSCredPres.vCredPresCBS);
    gcbs->AppendChild(grupo(u"gCBSCredPres", {&c1, &c2}));
    gcbs->AppendChild(v(u"vDifCBS", 15, t.gCBS.vDifCBS));
    gcbs->AppendChild(v(u"vCBS", 15, t.gCBS.vCBS));
    tot->AppendChild(std::move(gcbs));
    g->AppendChild(std::move(tot));
    return g;
}


// ---------------------------------------------------------------- value hooks

QString TVIVoNFSeProviderIPM::SimNaoToStr(TnfseSimNao t) const { return t == TnfseSimNao::snSim ? u"1"_s : u"0"_s; }

// Accepts the digit that this provider writes and the letters S and N in either case. Other text
// counts as no, with ok false to let the caller tell it apart from a real answer.
TnfseSimNao TVIVoNFSeProviderIPM::StrToSimNao(bool &ok, QStringView s) const
{
    const QString t = s.toString().toUpper();
    ok = t == u"1"_s || t == u"S"_s || t == u"0"_s || t == u"N"_s;
    return t == u"1"_s || t == u"S"_s ? TnfseSimNao::snSim : TnfseSimNao::snNao;
}

QString TVIVoNFSeProviderIPM::SimNaoOpcToStr(TnfseSimNaoOpc t) const
{
    // The third state, not informed, is written as empty text, which StrToSimNaoOpc turns back
    // into snoNenhum.
    return t == TnfseSimNaoOpc::snoSim ? u"1"_s : t == TnfseSimNaoOpc::snoNao ? u"0"_s : QString();
}

// Empty text is a valid answer here, meaning not informed, and leaves ok true. Unrecognised text
// is read as no with ok false.
TnfseSimNaoOpc TVIVoNFSeProviderIPM::StrToSimNaoOpc(bool &ok, QStringView s) const
{
    const QString t = s.toString().toUpper();
    ok = true;
    if (t == u"1"_s || t == u"S"_s)
        return TnfseSimNaoOpc::snoSim;
    if (t.isEmpty())
        return TnfseSimNaoOpc::snoNenhum;
    ok = t == u"0"_s || t == u"N"_s;
    return TnfseSimNaoOpc::snoNao;
}

namespace {
using CP = TnfseCondicaoPagamento;
// A single table serves both directions, so a code added here is written and read alike. Each
// condition and each digit must appear once, since both searches stop at the first match.
constexpr std::pair<CP, char16_t> kCondicoes[] = {{CP::cpAVista, u'1'},       {CP::cpAPrazo, u'2'},
                                                  {CP::cpDeposito, u'3'},     {CP::cpNaApresentacao, u'4'},
                                                  {CP::cpCartaoDebito, u'5'}, {CP::cpCartaoCredito, u'6'},
                                                  {CP::cpCheque, u'7'},       {CP::cpPIX, u'8'}};
} // namespace

QString TVIVoNFSeProviderIPM::CondicaoPagToStr(TnfseCondicaoPagamento t) const
{
    // A condition outside the table gives empty text and no substitute code.
    for (const auto &[c, s] : kCondicoes)
        if (c == t)
            return QString(QChar(s));
    return {};
}

// The length test keeps longer text such as "12" from matching on its first character. Without a
// match the answer is cash payment with ok false.
TnfseCondicaoPagamento TVIVoNFSeProviderIPM::StrToCondicaoPag(bool &ok, QStringView s) const
{
    for (const auto &[c, t] : kCondicoes)
        if (s.size() == 1 && s.at(0) == QChar(t)) {
            ok = true;
            return c;
        }
    ok = false;
    return CP::cpAVista;
}

// The RPS travels exactly as it was written, since there is no batch around it that would call for
// removing or adapting its outer elements.
QString TVIVoNFSeProviderIPM::PrepararRpsParaLote(const QString &xml) const { return xml; }

// ---------------------------------------------------------------- document

bool TVIVoNFSeProviderIPM::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    return EscreverRpsCom<TNFSeW_IPM>(*this, nfse, xml, alertas);
}

// Loads a document from text into the note, whether an RPS or an issued note. Empty text and a
// document without a root raise an exception, while missing groups are tolerated by LeitorIPM.
bool TVIVoNFSeProviderIPM::LerDocumento(const QString &xml, TNFSe &n, TtpXML &tipo, QString &xmlTratado, TImpressaoDaNota &)
{
    if (xml.trimmed().isEmpty())
        throw EVIVoNFSeException(u"Arquivo xml não carregado."_s);
    QString texto = xml;
    // The same cut as in AjustarRetorno, repeated because the text may come from a saved file and
    // not from the transport. The cleaned text is also what goes back in xmlTratado.
    if (const qsizetype html = texto.indexOf(u"<codigo_html>"_s); html >= 0)
        texto = texto.left(html) + u"</retorno>"_s;
    texto = EscaparEComerciaisSoltos(texto);
    vx::dfe::TVIVoXmlDocument doc;
    doc.LoadFromXml(texto);
    if (!doc.Root())
        throw EVIVoNFSeException(u"Arquivo xml vazio."_s);
    tipo = texto.contains(u"nfse"_s) ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
    n.tpXML = tipo;
    xmlTratado = texto;
    // Must stay in a variable for the whole reading: LeitorIPM keeps a reference to it and asks it
    // for city and service names.
    const auto base = CriarLeitor(n);
    base->CarregarIniParamsTab(true);
    LeitorIPM(*this, *base, n).ler(*doc.Root());
    return true;
}

// ---------------------------------------------------------------- messages

void TVIVoNFSeProviderIPM::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params)
{
    // The RPS document is itself the message, with no envelope around it. This is also the point
    // where the query parameter for issuing is fixed, before the transport is created.
    r.ArquivoEnvio = params.Xml;
    m_parametro = ParametroDe(false);
}

void TVIVoNFSeProviderIPM::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    if (!credenciais(r))
        return;
    // The batch query is really a search by authenticity code: the protocol stored from the issue
    // reply is the note's verification code, as lerBloco puts the same value in both.
    m_parametro = ParametroDe(true);
    if (r.Protocolo.trimmed().isEmpty()) {
        r.Erro(u"X101"_s, u"Número do Protocolo não informado."_s);
        return;
    }
    r.ArquivoEnvio = u"<nfse><pesquisa><codigo_autenticidade>"_s + EscaparValor(r.Protocolo) +
                     u"</codigo_autenticidade></pesquisa></nfse>"_s;
}

// Asks for the note of one RPS by city, series and number. Each check returns at once, so an
// incomplete request leaves ArquivoEnvio unset and reports only the first problem.
void TVIVoNFSeProviderIPM::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    if (!credenciais(r))
        return;
    m_parametro = ParametroDe(true);
    if (r.NumeroRps.trimmed().isEmpty()) {
        r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
        return;
    }
    if (r.SerieRps.trimmed().isEmpty()) {
        r.Erro(u"X103"_s, u"Série do Rps não informada."_s);
        return;
    }
    r.ArquivoEnvio = u"<consulta_rps><cidade>"_s + cidade() + u"</cidade><serie_rps>"_s + vx::TextFold::digitsOnly(r.SerieRps) +
                     u"</serie_rps><numero_rps>"_s + vx::TextFold::digitsOnly(r.NumeroRps) + u"</numero_rps></consulta_rps>"_s;
}

// The kind of query makes no difference to the method; PrepararConsultaNFSe tells them apart by
// the content of the message.
void TVIVoNFSeProviderIPM::DefinirMetodoDaConsultaNFSe(TNFSeConsultaNFSeResponse &r) { r.Metodo = TMetodo::tmConsultarNFSe; }

void TVIVoNFSeProviderIPM::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse &r)
{
    if (!credenciais(r))
        return;
    m_parametro = ParametroDe(true);
    r.Metodo = TMetodo::tmConsultarNFSe;
    const TInfConsultaNFSe &c = r.InfConsultaNFSe;
    // The search by number needs number, series and the municipal registration together. The
    // checks form one chain, so only the first gap is reported and the message is built when all
    // three are there.
    if (c.tpConsulta == TtpConsulta::tcPorNumero) {
        // The two versions name the series element differently, and the name is used for both the
        // opening and the closing tag.
        const QString serie = Versao101() ? u"serie_nfse"_s : u"serie"_s;
        if (c.NumeroIniNFSe.trimmed().isEmpty())
            r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
        else if (c.SerieNFSe.trimmed().isEmpty())
            r.Erro(u"X112"_s, u"Série da NFSe não informada."_s);
        else if (c.CadEconomico.trimmed().isEmpty())
            r.Erro(u"X121"_s, u"Cadastro Econômico não informado."_s);
        else
            r.ArquivoEnvio = u"<nfse><pesquisa><numero>"_s + vx::TextFold::digitsOnly(c.NumeroIniNFSe) + u"</numero><"_s + serie + u'>' +
                             vx::TextFold::digitsOnly(c.SerieNFSe) + u"</"_s + serie + u"><cadastro>"_s + vx::TextFold::digitsOnly(c.CadEconomico) +
                             u"</cadastro></pesquisa></nfse>"_s;
        return;
    }
    // Here the code is escaped and not reduced to digits, because a verification code may contain
    // other characters.
    if (c.tpConsulta == TtpConsulta::tcPorCodigoVerificacao) {
        if (c.CodVerificacao.trimmed().isEmpty())
            r.Erro(u"X117"_s, u"Código de Verificação/Validação não informado."_s);
        else
            r.ArquivoEnvio = u"<nfse><pesquisa><codigo_autenticidade>"_s + EscaparValor(c.CodVerificacao) +
                             u"</codigo_autenticidade></pesquisa></nfse>"_s;
        return;
    }
    // Any other kind would go as an empty request.
    r.Erro(u"X001"_s, u"Serviço não implementado pelo Provedor."_s);
}

// Produces one of two messages: a request for cancellation that the city will examine, or the note
// sent again with status "C". Login and cancellation data are checked first, and an error in
// either ends the method before a message exists.
void TVIVoNFSeProviderIPM::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    if (!credenciais(r))
        return;
    m_parametro = ParametroDe(false);
    ConferirCancelamentoComSerie(r);
    if (!r.Erros.isEmpty())
        return;
    const TInfCancelamento &c = r.InfCancelamento;
    const QString cnpj = vx::TextFold::digitsOnly(Configuracoes().Geral().Emitente.CNPJ);
    const QString prestador =
        u"<prestador><cpfcnpj>"_s + cnpj + u"</cpfcnpj><cidade>"_s + cidade() + u"</cidade></prestador>"_s;
    // With this parameter the city receives a request and not a direct cancellation. The replacing
    // note is included only if its number was given; an empty element for it would name a
    // substitute that does not exist.
    if (ConfigGeral().Params.TemParametro(u"SolicitarCancelamento"_s)) {
        const QString substituta =
            c.NumeroNFSeSubst.isEmpty() ? QString()
                                        : u"<substituta><numero>"_s + EscaparValor(c.NumeroNFSeSubst) + u"</numero><serie>"_s +
                                              EscaparValor(c.SerieNFSeSubst) + u"</serie></substituta>"_s;
        r.ArquivoEnvio = u"<solicitacao_cancelamento>"_s + prestador + u"<documentos><nfse><numero>"_s +
                         EscaparValor(c.NumeroNFSe) + u"</numero><serie>"_s + EscaparValor(c.SerieNFSe) +
                         u"</serie><observacao>"_s + EscaparValor(c.MotCancelamento) + u"</observacao>"_s + substituta +
                         u"</nfse></documentos></solicitacao_cancelamento>"_s;
        return;
    }
    const TDocElement *d = ConfigMsgDados.Mensagem(u"CancelarNFSe"_s);
    // The Id attribute is added only to a message that will be signed, to give the signature an
    // element to point to. The flag was set from the city's parameters in the constructor.
    const bool assinar = d && d->Assinar;
    r.ArquivoEnvio = u"<nfse"_s + (assinar ? u" Id=\"nota\""_s : QString()) + u"><nf><numero>"_s +
                     EscaparValor(c.NumeroNFSe) + u"</numero>"_s +
                     (Versao101() ? u"<serie_nfse>"_s + EscaparValor(c.SerieNFSe) + u"</serie_nfse>"_s : QString()) +
                     u"<situacao>C</situacao><observacao>"_s + EscaparValor(c.MotCancelamento) +
                     u"</observacao></nf>"_s + prestador + u"</nfse>"_s;
}

// ---------------------------------------------------------------- replies

void TVIVoNFSeProviderIPM::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r,
                                                  const QString &lista, const QString &mensagem)
{
    if (!raiz)
        return;
    const TVIVoXmlNode *onde = raiz;
    // A named list that is not found is no failure: the search falls back to the element received,
    // so messages placed directly under it are still seen.
    if (!lista.isEmpty())
        if (const TVIVoXmlNode *l = raiz->Childrens().FindAnyNs(lista))
            onde = l;
    for (const TVIVoXmlNode *m : onde->Childrens().FindAllAnyNs(mensagem)) {
        QString texto = filho(m, u"Mensagem"_s);
        QString codigo = filho(m, u"codigo"_s);
        if (texto.isEmpty()) {
            texto = codigo;
            // "00001 - Texto": the code and the text in one element.
            if (texto.size() > 5) {
                // Position does the splitting: in "00123 - Nota inexistente" the first 5
                // characters are the code, the next 3 the separator, and the text starts at index
                // 8. Text of 5 characters or fewer is left whole and serves as both code and
                // message.
                codigo = texto.left(5);
                texto = texto.mid(8);
            }
        }
        // "00001" is the service's success notice. Putting it among the alerts matters, since a
        // single entry in Erros makes the whole operation count as failed.
        if (codigo == u"00001"_s)
            r.Alertas.append({codigo, texto, {}});
        else
            r.Erro(codigo, texto);
    }
}

// Copies the identification of one note from a reply into the response and adds a summary item.
// The response's own fields hold the last note read, the Resumos list holds them all. With alt
// set, as for the query by RPS, a second set of element names is tried where the first is empty.
void TVIVoNFSeProviderIPM::lerBloco(const TVIVoXmlNode &e, TNFSeWebserviceResponse &r, QString &codigo, bool alt)
{
    auto valor = [&](const char16_t *nome, const char16_t *alternativo) {
        QString v = filho(&e, QString::fromUtf16(nome));
        if (v.isEmpty() && alt && alternativo)
            v = filho(&e, QString::fromUtf16(alternativo));
        return v;
    };
    r.NumeroNota = valor(u"numero_nfse", u"numero_nfe");
    r.SerieNota = valor(u"serie_nfse", u"serie_nfe");
    r.Data = dataEHora(filho(&e, u"data_nfse"_s), filho(&e, u"hora_nfse"_s));
    // The alternative date carries date and time in one element; its first 10 characters are used
    // and the time is set to midnight.
    if (!r.Data.isValid() && alt) {
        const QDate d = QDate::fromString(filho(&e, u"data_hora_conversao"_s).left(10), u"dd/MM/yyyy"_s);
        if (d.isValid())
            r.Data = QDateTime(d, QTime(0, 0));
    }
    r.Link = filho(&e, u"link_nfse"_s).replace(u"&amp;"_s, u"&"_s);
    // One value fills two places: the service's verification code also acts as protocol, which is
    // what the batch query sends back later. codigo refers to a field chosen by the caller,
    // because the response types keep it in different places.
    r.Protocolo = codigo = valor(u"cod_verificador_autenticidade", u"codigo_autenticidade");
    r.Situacao = filho(&e, u"situacao_codigo_nfse"_s);
    r.DescSituacao = valor(u"situacao_descricao_nfse", u"situacao");
    TNFSeResumoCollectionItem s;
    s.NumeroNota = r.NumeroNota;
    s.SerieNota = r.SerieNota;
    s.Data = r.Data;
    s.Link = r.Link;
    s.Protocolo = r.Protocolo;
    s.CodigoVerificacao = codigo;
    s.Situacao = r.Situacao;
    s.DescSituacao = r.DescSituacao;
    r.Resumos.append(s);
}

// For replies that identify the note without repeating it: finds the loaded note, adds the
// returned data to its XML, reloads and saves it. The note is sought by RPS number if the reply
// has one, otherwise by note number, and failing that the first loaded note is taken.
void TVIVoNFSeProviderIPM::atualizarNotaRetornada(const TVIVoXmlNode &base, TNFSeWebserviceResponse &r)
{
    TNotasFiscais &notas = NotasOuFalha();
    const QString rps = filho(no(&base, u"rps"_s), u"nro_recibo_provisorio"_s);
    TNotaFiscal *nota = !rps.isEmpty() ? notas.FindByRps(rps) : notas.FindByNFSe(r.NumeroNota);
    if (!nota && notas.Count() > 0)
        nota = &notas.Items(0);
    if (!nota)
        return;
    // The RPS is the preferred starting point, and a note that has only its issued XML is updated
    // from that. If neither yields an "nf" group, the note stays as it was.
    const QString origem = nota->XmlRps.isEmpty() ? nota->XmlNfse() : nota->XmlRps;
    const QString novo = IncluirDadosNFSe(origem, r.Protocolo, r.Link, r.NumeroNota, r.SerieNota, r.Data);
    if (novo.isEmpty())
        return;
    // Work continues with the note returned by the load and not with the earlier pointer. The file
    // name is read after saving, so that the summary refers to the saved file.
    TNotaFiscal &n = CarregarXmlNfse(nota, novo);
    SalvarXmlNfse(n);
    if (!r.Resumos.isEmpty())
        r.Resumos.last().NomeArq = n.NomeArq;
}

// Common treatment of all replies, in three steps: collect the messages, read the identification,
// and bring the note up to date. Whether the reply contains complete notes or only their data
// decides between loading the XML received and completing the XML already held.
void TVIVoNFSeProviderIPM::tratarRetorno(TNFSeWebserviceResponse &r, Leitura tipo, QString &codigoVerificacao)
{
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return;
    }
    try {
        // Decided on the text before parsing, and only by the bare tag without attributes. It
        // separates replies that bring a full note from those that bring only a confirmation.
        const bool comNFSe = r.ArquivoRetorno.contains(u"<nfse>"_s);
        vx::dfe::TVIVoXmlDocument doc;
        doc.LoadFromXml(r.ArquivoRetorno);
        const TVIVoXmlNode *raiz = doc.Root();
        if (!raiz)
            throw EVIVoNFSeException(u"resposta sem elemento raiz."_s);
        const TVIVoXmlNode *base = raiz;
        // A reply to a cancellation may hold its content one level down, in "documentos". From
        // here on, base stands for the element that really has the messages and notes.
        if (tipo == Leitura::Cancelar)
            if (const TVIVoXmlNode *d = raiz->Childrens().Find(u"documentos"_s))
                base = d;
        ProcessarMensagemErros(base, r, {}, u"mensagem"_s);
        // The batch query may answer with a second format of messages, in their own list, so it is
        // searched as well. Both passes add to the same error list.
        if (tipo == Leitura::Lote)
            ProcessarMensagemErros(base, r, u"ListaMensagemRetorno"_s, u"MensagemRetorno"_s);
        r.Sucesso = r.Erros.isEmpty();
        TNotasFiscais &notas = NotasOuFalha();
        // Loads a complete note into its place and saves it. The match by note number uses
        // r.NumeroNota, so lerBloco has to run first for the same element. With soPorRps, a note
        // without an RPS number is not matched to a loaded one.
        auto carregar = [&](const TVIVoXmlNode &e, bool soPorRps) {
            const QString rps = filho(no(&e, u"rps"_s), u"nro_recibo_provisorio"_s);
            TNotaFiscal *nota = !rps.isEmpty() ? notas.FindByRps(rps) : soPorRps ? nullptr : notas.FindByNFSe(r.NumeroNota);
            SalvarXmlNfse(CarregarXmlNfse(nota, e.OuterXml()));
        };
        if (comNFSe) {
            if (tipo == Leitura::Emitir || tipo == Leitura::Cancelar) {
                const std::vector<TVIVoXmlNode *> lista = base->Childrens().FindAllAnyNs(u"nfse"_s);
                // For cancellations the messages can also be inside the note. They must be read
                // before the test for an empty list and before success is judged again.
                if (tipo == Leitura::Cancelar && !lista.empty()) {
                    ProcessarMensagemErros(lista.front(), r, {}, u"mensagem"_s);
                    r.Sucesso = r.Erros.isEmpty();
                }
                // An empty list is an error only if the service gave no reason of its own;
                // otherwise its messages already explain the absence.
                if (lista.empty() && r.Erros.isEmpty()) {
                    r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
                    return;
                }
                for (const TVIVoXmlNode *e : lista) {
                    // The order within the loop counts: the identification of this note is read
                    // first and then used to find and load it. A reply with several notes leaves
                    // one summary item for each that has an "nf" group.
                    if (const TVIVoXmlNode *nf = no(e, u"nf"_s))
                        lerBloco(*nf, r, codigoVerificacao, false);
                    carregar(*e, false);
                }
            } else {
                // In the queries the root itself is the note, so there is no list to go through.
                // Only the batch query may also match by note number.
                if (const TVIVoXmlNode *nf = no(raiz, u"nf"_s))
                    lerBloco(*nf, r, codigoVerificacao, false);
                carregar(*raiz, tipo != Leitura::Lote);
            }
        } else {
            const TVIVoXmlNode *bloco = base;
            // The query by RPS keeps the identification inside its "rps" element when there is
            // one. The update below still receives the root, because it looks for that element
            // itself.
            if (tipo == Leitura::Rps)
                if (const TVIVoXmlNode *rps = no(raiz, u"rps"_s))
                    bloco = rps;
            lerBloco(*bloco, r, codigoVerificacao, tipo == Leitura::Rps);
            // A refusal names no note: the RPS would be kept as an issued
            // NFS-e with empty numbers, and the shop would take it for one.
            if (r.Erros.isEmpty() && !(r.NumeroNota.isEmpty() && r.Protocolo.isEmpty()))
                atualizarNotaRetornada(tipo == Leitura::Rps ? *raiz : *base, r);
        }
    } catch (const std::exception &e) {
        // Failures in parsing, loading or saving end here as an X999 error in the response, so the
        // caller handles them like a refusal and no standard exception leaves this method.
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
    }
    // Worked out again at the end because the steps above, the catch included, may have added
    // errors since the first assessment.
    r.Sucesso = r.Erros.isEmpty();
}

void TVIVoNFSeProviderIPM::TratarRetornoEmitir(TNFSeEmiteResponse &r) { tratarRetorno(r, Leitura::Emitir, r.CodigoVerificacao); }
void TVIVoNFSeProviderIPM::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    tratarRetorno(r, Leitura::Lote, r.CodigoVerificacao);
}
void TVIVoNFSeProviderIPM::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    tratarRetorno(r, Leitura::Rps, r.CodigoVerificacao);
}
void TVIVoNFSeProviderIPM::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse &r)
{
    // The qualified name picks the field declared in the base response, so the code lands where
    // the general treatment of responses can read it.
    tratarRetorno(r, Leitura::NFSe, r.TNFSeWebserviceResponse::CodigoVerificacao);
}
void TVIVoNFSeProviderIPM::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    tratarRetorno(r, Leitura::Cancelar, r.CodigoVerificacao);
}

} // namespace vx::nfse
