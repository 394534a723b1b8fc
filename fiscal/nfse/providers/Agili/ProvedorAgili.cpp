/*
 * Builds the Agili requests as text, reads the replies and converts RPS and notes between XML and
 * TNFSe. One field table, TabelaDoRps, serves both directions: TNFSeW_Agili writes from it and
 * LerDocumento reads through it, so the two functions of a field have to stay in step. The
 * Preparar methods check their input and the access key before a request is built. The Tratar
 * methods share tratar, which parses the reply, collects its errors and hands the root to a
 * lambda; anexar matches returned notes to the loaded ones by RPS number.
 */
#include "fiscal/nfse/providers/Agili/ProvedorAgili.h"

#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/comum/CompletarNotaDevolvida.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TextoDoEscritor.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace vx::nfse {

namespace {

const QString kNs = u"http://www.agili.com.br/nfse_v_1.00.xsd"_s;

// CNAE of seven digits in the mask the layout shows ("99.9.9-9.99").
QString formaCnae(const QString &codigo)
{
    // 6201501 becomes 62.0.1-5.01. A code that does not have seven digits comes back as its bare
    // digits, without the mask.
    const QString d = vx::TextFold::digitsOnly(codigo);
    if (d.size() != 7)
        return d;
    return d.left(2) + u'.' + d.mid(2, 1) + u'.' + d.mid(3, 1) + u'-' + d.mid(4, 1) + u'.' + d.mid(5, 2);
}

// The item code as the layout writes it: 1401 and 14.01 give 14.01, 0701
// gives 7.01.
QString itemLei116(const QString &codigo)
{
    // The trip through a number is what drops the leading zero. One or two digits get no point,
    // and a text without digits gives 0.
    const QString d = QString::number(vx::TextFold::digitsOnly(codigo).toLongLong());
    return d.size() > 2 ? d.left(d.size() - 2) + u'.' + d.right(2) : d;
}

// And back: 14 and 1401 give 14.01, 7 gives 07.01.
QString lerItemLei116(const QString &texto)
{
    if (texto.isEmpty())
        return {};
    // Below 100 the number is a bare group, so 14 becomes 14 * 100 + 1 = 1401.
    qlonglong n = vx::TextFold::digitsOnly(texto).toLongLong();
    if (n < 100)
        n = n * 100 + 1;
    // Padding to four digits makes the fixed cut work: 701 becomes 0701 and then 07.01.
    const QString s = QString::number(n).rightJustified(4, u'0');
    return s.left(2) + u'.' + s.mid(2, 2);
}

// One member pointer serves both lambdas, so writing and reading cannot end up on different fields
// of TValores.
CampoDoLeiaute dec2(const QString &elemento, int ocorrencia, Decimal TValores::*campo)
{
    return ValorDe(
        elemento, TVIVoTipoCampo::tcDe2, 1, 15, ocorrencia,
        [campo](const TNFSe &n, int) { return QVariant::fromValue(n.Servico.Valores.*campo); },
        [campo](TNFSe &n, int, const QVariant &v) { n.Servico.Valores.*campo = DecimalLido(v); });
}

// Cnpj or Cpf by the number of digits, read back into the one field.
TabelaDeCampos cpfCnpj(std::function<QString &(TNFSe &)> campo)
{
    // The accessor returns a changeable reference because it also serves the reading; the
    // const_cast only lends it the note, and nothing is changed through it here.
    auto doc = [campo](const TNFSe &n) { return vx::TextFold::digitsOnly(campo(const_cast<TNFSe &>(n))); };
    CampoDoLeiaute cnpj = ValorDe(
        u"Cnpj"_s, TVIVoTipoCampo::tcStr, 14, 14, 1, [doc](const TNFSe &n, int) { return QVariant(doc(n)); },
        [campo](TNFSe &n, int, const QVariant &v) {
            // Cnpj and Cpf share one field, so an empty value is ignored and cannot erase the
            // number the other element gave.
            if (!v.toString().isEmpty())
                campo(n) = v.toString();
        });
    // Fourteen digits go out as Cnpj, eleven as Cpf. Without any digit neither condition holds and
    // neither element is written.
    cnpj.quando = [doc](const TNFSe &n, int) { return doc(n).size() > 11; };
    // The copy shares the value and reading functions of cnpj; name, lengths and condition have to
    // be replaced, or both elements would be written for the same number.
    CampoDoLeiaute cpf = cnpj;
    cpf.elemento = u"Cpf"_s;
    cpf.min = cpf.max = 11;
    cpf.quando = [doc](const TNFSe &n, int) { return !doc(n).isEmpty() && doc(n).size() <= 11; };
    return {cpf, cnpj};
}

// The function in campo must return a reference to the string itself: it is read from when the XML
// is written and assigned to when it is read. The index i is the service item's; fields outside
// the item list ignore it.
template <typename F> CampoDoLeiaute texto(const QString &elemento, int min, int max, int ocorrencia, F campo)
{
    return ValorDe(
        elemento, TVIVoTipoCampo::tcStr, min, max, ocorrencia,
        [campo](const TNFSe &n, int i) { return QVariant(campo(const_cast<TNFSe &>(n), i)); },
        [campo](TNFSe &n, int i, const QVariant &v) { campo(n, i) = v.toString(); });
}

// The country group of an address, at home and abroad.
CampoDoLeiaute pais(std::function<TEndereco &(TNFSe &)> e)
{
    // The code is kept as a number, so a text that is not numeric reads as 0.
    return Grupo(u"Pais"_s,
                 {ValorDe(
                      u"CodigoPaisBacen"_s, TVIVoTipoCampo::tcInt, 4, 4, 1,
                      [e](const TNFSe &n, int) { return QVariant(e(const_cast<TNFSe &>(n)).CodigoPais); },
                      [e](TNFSe &n, int, const QVariant &v) { e(n).CodigoPais = v.toInt(); }),
                  texto(u"Descricao"_s, 1, 300, 0, [e](TNFSe &n, int) -> QString & { return e(n).xPais; })});
}

// Cnpj or Cpf of a service item's partner, by the number of digits; read
// back, a number of more than 11 characters is a CNPJ of 14.
TabelaDeCampos cpfCnpjDoParceiro()
{
    // The same rule as in cpfCnpj, but the index i picks the service item whose partner is meant.
    auto doc = [](const TNFSe &n, int i) {
        return vx::TextFold::digitsOnly(
            n.Servico.ItemServico.Items(i).DadosProfissionalParceiro.IdentificacaoParceiro.CpfCnpj);
    };
    auto gravar = [](TNFSe &n, int i, const QVariant &v) {
        QString d = v.toString().trimmed();
        if (d.isEmpty())
            return;
        // A text of 12 characters gets two zeros in front to reach 14; one longer than 14 is cut
        // to its first 14. Eleven or fewer are kept as they are.
        if (d.size() > 11)
            d = d.rightJustified(14, u'0').left(14);
        n.Servico.ItemServico.Items(i).DadosProfissionalParceiro.IdentificacaoParceiro.CpfCnpj = d;
    };
    CampoDoLeiaute cnpj = ValorDe(
        u"Cnpj"_s, TVIVoTipoCampo::tcStr, 14, 14, 1, [doc](const TNFSe &n, int i) { return QVariant(doc(n, i)); }, gravar);
    cnpj.quando = [doc](const TNFSe &n, int i) { return doc(n, i).size() > 11; };
    CampoDoLeiaute cpf = cnpj;
    cpf.elemento = u"Cpf"_s;
    cpf.min = cpf.max = 11;
    cpf.quando = [doc](const TNFSe &n, int i) { return !doc(n, i).isEmpty() && doc(n, i).size() <= 11; };
    return {cpf, cnpj};
}

TabelaDeCampos endereco(std::function<TEndereco &(TNFSe &)> e)
{
    // Turns a member pointer of TEndereco into the accessor texto expects, so that the same table
    // can serve the taker's address and the issuer's.
    auto t = [e](QString TEndereco::*c) { return [e, c](TNFSe &n, int) -> QString & { return e(n).*c; }; };
    return {
        texto(u"TipoLogradouro"_s, 1, 120, 1, t(&TEndereco::TipoLogradouro)),
        texto(u"Logradouro"_s, 1, 120, 1, t(&TEndereco::Endereco)),
        texto(u"Numero"_s, 1, 10, 1, t(&TEndereco::Numero)),
        texto(u"Complemento"_s, 1, 300, 0, t(&TEndereco::Complemento)),
        texto(u"Bairro"_s, 1, 120, 0, t(&TEndereco::Bairro)),
        Grupo(u"Municipio"_s,
              {texto(u"CodigoMunicipioIBGE"_s, 7, 7, 0, t(&TEndereco::CodigoMunicipio)),
               texto(u"Descricao"_s, 1, 300, 0, t(&TEndereco::xMunicipio)), texto(u"Uf"_s, 2, 2, 0, t(&TEndereco::UF))}),
        pais(e),
        texto(u"Cep"_s, 8, 8, 0, t(&TEndereco::CEP)),
    };
}

// A taker abroad is recognised by the state EX alone. It decides whether LocalEndereco is 2 or 1,
// whether EnderecoExterior replaces Endereco, and leaves the taker's identification out.
bool exterior(const TNFSe &n) { return n.Tomador.Endereco.UF == u"EX"_s; }

// A city code shorter than the IBGE's seven characters: its state's two
// digits and the rest as a number of five ("51" gives 5100000).
QString codigoDoMunicipioLido(const QString &codigo)
{
    if (codigo.isEmpty() || codigo.size() >= 7)
        return codigo;
    // For 3512 the state is 35 and the rest 12, padded to 00012, which gives 3500012. An empty
    // code, or one of seven or more characters, was already returned unchanged.
    return codigo.left(2) + QString::number(codigo.mid(2, 5).toInt()).rightJustified(5, u'0');
}

// The groups of a returned note around its declaration: the city that
// issued it and the issuer's name, address and contact.
TabelaDeCampos tabelaDaNotaDevolvida()
{
    // Used for reading only, on the Nfse root; the declaration inside it is read with the RPS
    // table instead.
    return {
        Grupo(u"IdentificacaoOrgaoGerador"_s,
              {Grupo(u"Municipio"_s,
                     {texto(u"CodigoMunicipioIBGE"_s, 7, 7, 0, [](TNFSe &n, int) -> QString & { return n.OrgaoGerador.CodigoMunicipio; }),
                      texto(u"Uf"_s, 2, 2, 0, [](TNFSe &n, int) -> QString & { return n.OrgaoGerador.Uf; })})}),
        Grupo(u"DadosPrestador"_s,
              {texto(u"RazaoSocial"_s, 1, 115, 0, [](TNFSe &n, int) -> QString & { return n.Prestador.RazaoSocial; }),
               texto(u"NomeFantasia"_s, 1, 115, 0, [](TNFSe &n, int) -> QString & { return n.Prestador.NomeFantasia; }),
               Grupo(u"Endereco"_s, endereco([](TNFSe &n) -> TEndereco & { return n.Prestador.Endereco; })),
               Grupo(u"Contato"_s,
                     {texto(u"Telefone"_s, 1, 14, 0, [](TNFSe &n, int) -> QString & { return n.Prestador.Contato.Telefone; }),
                      texto(u"Email"_s, 1, 300, 0, [](TNFSe &n, int) -> QString & { return n.Prestador.Contato.Email; })})}),
    };
}

// What the declaration's reading derives beyond its field table: the
// activity code from whichever of the three elements the city filled, the
// federal withholdings, the invoice total and the city codes in full.
void completarDeclaracaoLida(const TVIVoXmlNode &declaracao, TNFSe &n)
{
    // The first element with text wins, in this order. Looking at the nodes directly makes the
    // result independent of the activity element the reading table happens to name, which in
    // LerDocumento is fixed.
    for (const QString &e : {u"CodigoAtividadeEconomica"_s, u"CodigoCnaeAtividadeEconomica"_s,
                             u"ItemLei116AtividadeEconomica"_s}) {
        const TVIVoXmlNode *a = declaracao.Childrens().FindAnyNs(e);
        if (a && !a->Content().trimmed().isEmpty()) {
            n.Servico.CodigoTributacaoMunicipio = a->Content().trimmed();
            break;
        }
    }
    // The 1.01 form's CNAE of the declaration, where no item named one.
    if (const TVIVoXmlNode *cnae = declaracao.Childrens().FindAnyNs(u"CodigoCnae"_s);
        cnae && n.Servico.CodigoCnae.trimmed().isEmpty())
        n.Servico.CodigoCnae = cnae->Content().trimmed();
    TValores &v = n.Servico.Valores;
    v.valorOutrasRetencoes = v.OutrasRetencoes;
    // These are the five federal amounts only; the ISS and the other withholdings stay out of the
    // sum.
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    // Both discounts come off: 1000 of services with discounts of 50 and 30 give 920. Withheld
    // taxes are not subtracted here.
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    n.Tomador.Endereco.CodigoMunicipio = codigoDoMunicipioLido(n.Tomador.Endereco.CodigoMunicipio);
    n.Prestador.Endereco.CodigoMunicipio = codigoDoMunicipioLido(n.Prestador.Endereco.CodigoMunicipio);
    // The layout carries an item's unit value and quantity, not its total.
    for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
        TItemServicoCollectionItem &item = n.Servico.ItemServico.Items(i);
        // A unit value of 50 and a quantity of 3 give 150, before any discount of the item.
        item.ValorTotal = item.ValorUnitario * item.Quantidade;
    }
}

} // namespace

const TabelaDeCodigos &TVIVoNFSeProviderAgili::TabelaSimNao()
{
    // The first list holds the pairs for writing, value to text, the second those for reading,
    // text to value. The other code tables have the same shape.
    static const TabelaDeCodigos t{{{int(TnfseSimNao::snSim), u"1"_s}, {int(TnfseSimNao::snNao), u"0"_s}},
                                   {{u"0"_s, int(TnfseSimNao::snNao)}, {u"1"_s, int(TnfseSimNao::snSim)}}};
    return t;
}

const TabelaDeCodigos &TVIVoNFSeProviderAgili::TabelaRegime()
{
    using R = TnfseRegimeEspecialTributacao;
    // The two lists differ on purpose of use: -1 can be read as no special regime but has no pair
    // for writing. The condition of RegimeEspecialTributacao in TabelaDoRps asks for a text, so a
    // regime without one leaves the group out.
    static const TabelaDeCodigos t{{{int(R::retEstimativa), u"-2"_s},
                                    {int(R::retCooperativa), u"-4"_s},
                                    {int(R::retMicroempresarioIndividual), u"-5"_s},
                                    {int(R::retMicroempresarioEmpresaPP), u"-6"_s}},
                                   {{u"-1"_s, int(R::retNenhum)},
                                    {u"-2"_s, int(R::retEstimativa)},
                                    {u"-4"_s, int(R::retCooperativa)},
                                    {u"-5"_s, int(R::retMicroempresarioIndividual)},
                                    {u"-6"_s, int(R::retMicroempresarioEmpresaPP)}}};
    return t;
}

const TabelaDeCodigos &TVIVoNFSeProviderAgili::TabelaResponsavel()
{
    using R = TnfseResponsavelRetencao;
    // When a note is written this table matters only if IssRetido differs from stNormal; otherwise
    // the ResponsavelISSQN group is left out.
    static const TabelaDeCodigos t{
        {{int(R::rtTomador), u"-1"_s}, {int(R::rtIntermediario), u"-2"_s}, {int(R::rtPrestador), u"-3"_s}},
        {{u"-1"_s, int(R::rtTomador)}, {u"-2"_s, int(R::rtIntermediario)}, {u"-3"_s, int(R::rtPrestador)}}};
    return t;
}

const TabelaDeCodigos &TVIVoNFSeProviderAgili::TabelaExigibilidade()
{
    static const TabelaDeCodigos t = [] {
        TabelaDeCodigos r;
        // The codes follow the enum's numeric order: value 0 is -1 and value 7 is -8. Reordering
        // TnfseExigibilidadeISS would silently change the codes sent.
        for (int i = 0; i < 8; ++i) {
            r.escrita.append({i, QString::number(-(i + 1))});
            r.leitura.append({QString::number(-(i + 1)), i});
        }
        return r;
    }();
    return t;
}

const TabelaDeCodigos &TVIVoNFSeProviderAgili::TabelaTipoRps()
{
    static const TabelaDeCodigos t{
        {{int(TTipoRPS::trRPS), u"-2"_s}, {int(TTipoRPS::trNFConjugada), u"-4"_s}, {int(TTipoRPS::trCupom), u"-5"_s}},
        {{u"-2"_s, int(TTipoRPS::trRPS)}, {u"-4"_s, int(TTipoRPS::trNFConjugada)}, {u"-5"_s, int(TTipoRPS::trCupom)}}};
    return t;
}

// Assembled anew on each call because the key, the activity element and the options are built into
// its entries. The activity elements and the item list are moved into place at the end by
// searching for ExigibilidadeISSQN and DadosServico, so renaming either entry means changing those
// loops too.
TabelaDeCampos TVIVoNFSeProviderAgili::TabelaDoRps(const QString &chave, const QString &atividade, bool comCnae,
                                                   bool comItemLei116, bool versao101)
{
    using V = TValores;
    // Makes the getter and the setter for a yes/no member, so that both simple-regime fields are
    // built the same way.
    auto simNao = [](TnfseSimNao TNFSe::*c) {
        return std::pair{std::function<int(const TNFSe &)>([c](const TNFSe &n) { return int(n.*c); }),
                         std::function<void(TNFSe &, int)>([c](TNFSe &n, int v) { n.*c = TnfseSimNao(v); })};
    };
    auto [optSN, gravaSN] = simNao(&TNFSe::OptanteSimplesNacional);
    auto [optMEI, gravaMEI] = simNao(&TNFSe::OptanteMEISimei);
    // The index is the one the DadosServico list supplies while it goes through the items.
    auto item = [](TNFSe &n, int i) -> TItemServicoCollectionItem & { return n.Servico.ItemServico.Items(i); };

    TabelaDeCampos tomador{
        Grupo(u"IdentificacaoTomador"_s,
              [] {
                  TabelaDeCampos t = cpfCnpj([](TNFSe &n) -> QString & { return n.Tomador.IdentificacaoTomador.CpfCnpj; });
                  TabelaDeCampos g{Grupo(u"CpfCnpj"_s, t),
                                   texto(u"InscricaoMunicipal"_s, 1, 15, 0, [](TNFSe &n, int) -> QString & {
                                       return n.Tomador.IdentificacaoTomador.InscricaoMunicipal;
                                   })};
                  return g;
              }(),
              [](const TNFSe &n, int) { return !exterior(n); }),
        texto(u"RazaoSocial"_s, 1, 115, 0, [](TNFSe &n, int) -> QString & { return n.Tomador.RazaoSocial; }),
        ValorDe(
            u"LocalEndereco"_s, TVIVoTipoCampo::tcStr, 1, 1, 1,
            [](const TNFSe &n, int) { return QVariant(exterior(n) ? u"2"_s : u"1"_s); },
            [](TNFSe &n, int, const QVariant &v) {
                // Setting the state to EX is what later makes exterior recognise the taker; any
                // other value leaves the state to the address group.
                if (v.toString().trimmed() == u"2"_s)
                    n.Tomador.Endereco.UF = u"EX"_s;
            }),
        Grupo(u"Endereco"_s, endereco([](TNFSe &n) -> TEndereco & { return n.Tomador.Endereco; }),
              [](const TNFSe &n, int) { return !exterior(n); }),
        Grupo(u"EnderecoExterior"_s,
              {texto(u"Descricao"_s, 1, 125, 0, [](TNFSe &n, int) -> QString & { return n.Tomador.Endereco.Endereco; }),
               pais([](TNFSe &n) -> TEndereco & { return n.Tomador.Endereco; })},
              [](const TNFSe &n, int) { return exterior(n); }),
        Grupo(u"Contato"_s,
              {ValorDe(
                   u"Telefone"_s, TVIVoTipoCampo::tcStr, 1, 14, 0,
                   [](const TNFSe &n, int) { return QVariant(vx::TextFold::digitsOnly(n.Tomador.Contato.Telefone)); },
                   [](TNFSe &n, int, const QVariant &v) { n.Tomador.Contato.Telefone = v.toString(); }),
               texto(u"Email"_s, 1, 300, 0, [](TNFSe &n, int) -> QString & { return n.Tomador.Contato.Email; })},
              [](const TNFSe &n, int) { return !n.Tomador.Contato.Telefone.isEmpty() || !n.Tomador.Contato.Email.isEmpty(); }),
        texto(u"InscricaoEstadual"_s, 1, 20, 0,
              [](TNFSe &n, int) -> QString & { return n.Tomador.IdentificacaoTomador.InscricaoEstadual; }),
    };

    // Holds one element, or two in the 1.01 form. The three single-element variants read into
    // CodigoTributacaoMunicipio whichever field they were written from, which is also the field
    // completarDeclaracaoLida fills.
    TabelaDeCampos atividadeCampos;
    CampoDoLeiaute atividadeCampo;
    if (versao101) {
        // The 1.01 form names the activity by the city's code and then the CNAE, whatever the city's parameter.
        atividadeCampo = texto(u"CodigoAtividadeEconomica"_s, 1, 140, 1,
                               [](TNFSe &n, int) -> QString & { return n.Servico.CodigoTributacaoMunicipio; });
        atividadeCampos.push_back(atividadeCampo);
        atividadeCampo = ValorDe(
            u"CodigoCnae"_s, TVIVoTipoCampo::tcStr, 7, 15, 0,
            [](const TNFSe &n, int) { return QVariant(formaCnae(n.Servico.CodigoCnae)); },
            [](TNFSe &n, int, const QVariant &v) { n.Servico.CodigoCnae = v.toString(); });
    } else if (atividade == u"CodigoAtividadeEconomica"_s)
        atividadeCampo = texto(atividade, 1, 140, 0, [](TNFSe &n, int) -> QString & { return n.Servico.CodigoTributacaoMunicipio; });
    else if (atividade == u"CodigoCnaeAtividadeEconomica"_s)
        atividadeCampo = ValorDe(
            atividade, TVIVoTipoCampo::tcStr, 1, 140, 0,
            [](const TNFSe &n, int) { return QVariant(formaCnae(n.Servico.CodigoCnae)); },
            [](TNFSe &n, int, const QVariant &v) { n.Servico.CodigoTributacaoMunicipio = v.toString(); });
    else
        atividadeCampo = ValorDe(
            u"ItemLei116AtividadeEconomica"_s, TVIVoTipoCampo::tcStr, 1, 140, 0,
            [](const TNFSe &n, int) {
                return QVariant(TNFSeWClass::FormatarItemServico(n.Servico.ItemListaServico,
                                                                TFormatoItemListaServico::filsComFormatacao));
            },
            [](TNFSe &n, int, const QVariant &v) { n.Servico.CodigoTributacaoMunicipio = v.toString(); });
    // Adds the single element of the other forms, or the CodigoCnae of the 1.01 form, whose
    // activity code is already in the list.
    atividadeCampos.push_back(atividadeCampo);

    TabelaDeCampos servico{
        ValorDe(
            u"Discriminacao"_s, TVIVoTipoCampo::tcStr, 1, 2000, 1,
            [item](const TNFSe &n, int i) { return QVariant(item(const_cast<TNFSe &>(n), i).Descricao); },
            [item](TNFSe &n, int i, const QVariant &v) {
                // Undoes the line break mark set as QuebradeLinha in the constructor; each
                // semicolon is taken as a break.
                item(n, i).Descricao = v.toString().replace(u";"_s, u"\r\n"_s);
            }),
    };
    // Off when the city's NaoGerarTag names the element. For reading, LerDocumento switches both
    // options on, so that the elements are picked up wherever a document has them.
    if (comCnae)
        servico.push_back(ValorDe(
            u"CodigoCnae"_s, TVIVoTipoCampo::tcStr, 1, 7, 1,
            [item](const TNFSe &n, int i) { return QVariant(formaCnae(item(const_cast<TNFSe &>(n), i).CodigoCnae)); },
            [](TNFSe &n, int, const QVariant &v) { n.Servico.CodigoCnae = v.toString(); }));
    if (comItemLei116)
        servico.push_back(ValorDe(
            u"ItemLei116"_s, TVIVoTipoCampo::tcStr, 1, 140, 1,
            [item](const TNFSe &n, int i) { return QVariant(itemLei116(item(const_cast<TNFSe &>(n), i).CodServ)); },
            [item](TNFSe &n, int i, const QVariant &v) {
                // One element fills two fields: 7.01 leaves 701 in the item and 07.01 in the
                // service as a whole. With several items, the last one read stays in
                // ItemListaServico.
                item(n, i).CodServ = vx::TextFold::digitsOnly(v.toString());
                n.Servico.ItemListaServico = lerItemLei116(v.toString());
            }));
    // The item's counterpart of dec2: a member pointer names the field, and the index chooses the
    // item it belongs to.
    auto decItem = [item](const QString &e, TVIVoTipoCampo f, int max, Decimal TItemServicoCollectionItem::*c) {
        return ValorDe(
            e, f, 1, max, 1, [item, c](const TNFSe &n, int i) { return QVariant::fromValue(item(const_cast<TNFSe &>(n), i).*c); },
            [item, c](TNFSe &n, int i, const QVariant &v) { item(n, i).*c = DecimalLido(v); });
    };
    servico.push_back(decItem(u"Quantidade"_s, TVIVoTipoCampo::tcDe4, 17, &TItemServicoCollectionItem::Quantidade));
    // This element carries the unit value, not the item's total, which is worked out again in
    // completarDeclaracaoLida.
    servico.push_back(decItem(u"ValorServico"_s, TVIVoTipoCampo::tcDe2, 15, &TItemServicoCollectionItem::ValorUnitario));
    servico.push_back(
        decItem(u"ValorDesconto"_s, TVIVoTipoCampo::tcDe2, 15, &TItemServicoCollectionItem::DescontoIncondicionado));
    auto parceiro = [item](TNFSe &n, int i) -> TDadosProfissionalParceiro & {
        return item(n, i).DadosProfissionalParceiro;
    };
    servico.push_back(Grupo(
        u"DadosProfissionalParceiro"_s,
        {Grupo(u"IdentificacaoProfissionalParceiro"_s,
               {Grupo(u"CpfCnpj"_s, cpfCnpjDoParceiro()),
                texto(u"InscricaoMunicipal"_s, 1, 100, 1,
                      [parceiro](TNFSe &n, int i) -> QString & {
                          return parceiro(n, i).IdentificacaoParceiro.InscricaoMunicipal;
                      })}),
         texto(u"RazaoSocial"_s, 1, 120, 1, [parceiro](TNFSe &n, int i) -> QString & { return parceiro(n, i).RazaoSocial; }),
         ValorDe(
             u"PercentualProfissionalParceiro"_s, TVIVoTipoCampo::tcDe2, 1, 5, 1,
             [parceiro](const TNFSe &n, int i) {
                 return QVariant::fromValue(parceiro(const_cast<TNFSe &>(n), i).PercentualProfissionalParceiro);
             },
             [parceiro](TNFSe &n, int i, const QVariant &v) { parceiro(n, i).PercentualProfissionalParceiro = DecimalLido(v); })},
        [item](const TNFSe &n, int i) {
            // Without the partner's number the whole group is left out, even if a name or a
            // percentage is filled in.
            return !item(const_cast<TNFSe &>(n), i).DadosProfissionalParceiro.IdentificacaoParceiro.CpfCnpj.trimmed().isEmpty();
        }));

    // Wraps a coded value in a group whose single child is Codigo. ExigibilidadeISSQN passes no
    // condition; the other two uses leave the group out when it does not apply.
    auto codigoGrupo = [](const QString &nome, const TabelaDeCodigos &tab, std::function<int(const TNFSe &)> v,
                          std::function<void(TNFSe &, int)> g, std::function<bool(const TNFSe &, int)> quando) {
        return Grupo(nome, {Codigo(u"Codigo"_s, 1, 1, 1, tab, v, g)}, quando);
    };

    // Reading does nothing with ChaveDigital, so a key found in a document never enters the note.
    // The RPS date is written from DataEmissao but read into DataEmissaoRps, because a returned
    // note has an issue date of its own. ValorDeducaoConstCivil goes out as zero and Versao as
    // 1.00, and both are ignored on reading.
    TabelaDeCampos inf{
        Grupo(u"IdentificacaoPrestador"_s,
              {ValorDe(
                   u"ChaveDigital"_s, TVIVoTipoCampo::tcStr, 32, 32, 1, [chave](const TNFSe &, int) { return QVariant(chave); },
                   [](TNFSe &, int, const QVariant &) {}),
               Grupo(u"CpfCnpj"_s, cpfCnpj([](TNFSe &n) -> QString & { return n.Prestador.IdentificacaoPrestador.CpfCnpj; })),
               texto(u"InscricaoMunicipal"_s, 1, 15, 0,
                     [](TNFSe &n, int) -> QString & { return n.Prestador.IdentificacaoPrestador.InscricaoMunicipal; })}),
        ValorDe(
            u"NfseSubstituida"_s, TVIVoTipoCampo::tcStr, 1, 15, 0,
            [](const TNFSe &n, int) { return QVariant(vx::TextFold::digitsOnly(n.NfseSubstituida)); },
            [](TNFSe &n, int, const QVariant &v) { n.NfseSubstituida = v.toString(); }),
        Grupo(u"Rps"_s,
              {Grupo(u"IdentificacaoRps"_s,
                     {ValorDe(
                          u"Numero"_s, TVIVoTipoCampo::tcStr, 1, 15, 1,
                          [](const TNFSe &n, int) { return QVariant(vx::TextFold::digitsOnly(n.IdentificacaoRps.Numero)); },
                          [](TNFSe &n, int, const QVariant &v) { n.IdentificacaoRps.Numero = v.toString(); }),
                      texto(u"Serie"_s, 1, 5, 1, [](TNFSe &n, int) -> QString & { return n.IdentificacaoRps.Serie; }),
                      Codigo(
                          u"Tipo"_s, 1, 1, 1, TabelaTipoRps(), [](const TNFSe &n) { return int(n.IdentificacaoRps.Tipo); },
                          [](TNFSe &n, int v) { n.IdentificacaoRps.Tipo = TTipoRPS(v); })}),
               ValorDe(
                   u"DataEmissao"_s, TVIVoTipoCampo::tcDat, 10, 10, 1,
                   [](const TNFSe &n, int) { return QVariant(n.DataEmissao); },
                   [](TNFSe &n, int, const QVariant &v) { n.DataEmissaoRps = v.toDateTime(); })}),
        Grupo(u"DadosTomador"_s, tomador),
        Grupo(u"Intermediario"_s,
              {Grupo(u"IdentificacaoIntermediario"_s,
                     {Grupo(u"CpfCnpj"_s, cpfCnpj([](TNFSe &n) -> QString & { return n.Intermediario.Identificacao.CpfCnpj; })),
                      texto(u"InscricaoMunicipal"_s, 1, 15, 0,
                            [](TNFSe &n, int) -> QString & { return n.Intermediario.Identificacao.InscricaoMunicipal; })}),
               texto(u"RazaoSocial"_s, 1, 115, 0, [](TNFSe &n, int) -> QString & { return n.Intermediario.RazaoSocial; })},
              [](const TNFSe &n, int) {
                  // Either the name or the number is enough for the group to be written.
                  return !n.Intermediario.RazaoSocial.isEmpty() || !n.Intermediario.Identificacao.CpfCnpj.isEmpty();
              }),
        Grupo(u"ConstrucaoCivil"_s,
              {texto(u"CodigoObra"_s, 1, 15, 1, [](TNFSe &n, int) -> QString & { return n.ConstrucaoCivil.CodigoObra; }),
               texto(u"Art"_s, 1, 15, 1, [](TNFSe &n, int) -> QString & { return n.ConstrucaoCivil.Art; })},
              [](const TNFSe &n, int) { return !n.ConstrucaoCivil.CodigoObra.isEmpty(); }),
        codigoGrupo(
            u"RegimeEspecialTributacao"_s, TabelaRegime(), [](const TNFSe &n) { return int(n.RegimeEspecialTributacao); },
            [](TNFSe &n, int v) { n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao(v); },
            [](const TNFSe &n, int) { return !TabelaRegime().Texto(int(n.RegimeEspecialTributacao)).isEmpty(); }),
        Codigo(u"OptanteSimplesNacional"_s, 1, 1, 1, TabelaSimNao(), optSN, gravaSN),
        Codigo(u"OptanteMEISimei"_s, 1, 1, 1, TabelaSimNao(), optMEI, gravaMEI),
        ValorDe(
            u"ISSQNRetido"_s, TVIVoTipoCampo::tcStr, 1, 1, 1,
            [](const TNFSe &n, int) {
                // Only stRetencao is written as 1; the other situations give 0.
                return QVariant(n.Servico.Valores.IssRetido == TnfseSituacaoTributaria::stRetencao ? u"1"_s : u"0"_s);
            },
            [](TNFSe &n, int, const QVariant &v) {
                // The round trip keeps two states: whatever was written as 0 comes back as
                // stNormal.
                const bool retido = TabelaSimNao().Valor(v.toString()) == int(TnfseSimNao::snSim);
                n.Servico.Valores.IssRetido = retido ? TnfseSituacaoTributaria::stRetencao : TnfseSituacaoTributaria::stNormal;
            }),
        codigoGrupo(
            u"ResponsavelISSQN"_s, TabelaResponsavel(), [](const TNFSe &n) { return int(n.Servico.ResponsavelRetencao); },
            [](TNFSe &n, int v) { n.Servico.ResponsavelRetencao = TnfseResponsavelRetencao(v); },
            [](const TNFSe &n, int) { return n.Servico.Valores.IssRetido != TnfseSituacaoTributaria::stNormal; }),
        codigoGrupo(
            u"ExigibilidadeISSQN"_s, TabelaExigibilidade(), [](const TNFSe &n) { return int(n.Servico.ExigibilidadeISS); },
            [](TNFSe &n, int v) { n.Servico.ExigibilidadeISS = TnfseExigibilidadeISS(v); }, {}),
        texto(u"BeneficioProcesso"_s, 1, 30, 0, [](TNFSe &n, int) -> QString & { return n.Servico.NumeroProcesso; }),
        Grupo(u"MunicipioIncidencia"_s,
              {ValorDe(
                  u"CodigoMunicipioIBGE"_s, TVIVoTipoCampo::tcStr, 7, 7, 1,
                  [](const TNFSe &n, int) { return QVariant(QString::number(n.Servico.MunicipioIncidencia)); },
                  [](TNFSe &n, int, const QVariant &v) {
                      // The one code fills the text and the number form of the city. The group has
                      // no country element, so the country gets a fixed value.
                      n.Servico.CodigoMunicipio = v.toString();
                      n.Servico.CodigoPais = 1058;
                      n.Servico.MunicipioIncidencia = v.toString().toInt();
                  })},
              [](const TNFSe &n, int) {
                  // Both conditions must hold: a note of an MEI issuer, or one whose ISS is
                  // exempt, goes without the city of incidence.
                  return n.OptanteMEISimei == TnfseSimNao::snNao &&
                         n.Servico.ExigibilidadeISS != TnfseExigibilidadeISS::exiIsencao;
              }),
        dec2(u"ValorServicos"_s, 1, &V::ValorServicos),
        dec2(u"ValorDescontos"_s, 1, &V::DescontoIncondicionado),
        dec2(u"ValorPis"_s, 1, &V::ValorPis),
        dec2(u"ValorCofins"_s, 1, &V::ValorCofins),
        dec2(u"ValorInss"_s, 1, &V::ValorInss),
        dec2(u"ValorIrrf"_s, 1, &V::ValorIr),
        dec2(u"ValorCsll"_s, 1, &V::ValorCsll),
        dec2(u"ValorOutrasRetencoes"_s, 1, &V::OutrasRetencoes),
        dec2(u"ValorBaseCalculoISSQN"_s, 0, &V::BaseCalculo),
        [] {
            CampoDoLeiaute c = dec2(u"AliquotaISSQN"_s, 0, &V::Aliquota);
            // dec2 allows 15 characters; a rate gets 5, as in 12.34.
            c.max = 5;
            return c;
        }(),
        dec2(u"ValorISSQNCalculado"_s, 0, &V::ValorIss),
        [] {
            // The amount due is the ISS itself, for a shop outside both simple regimes.
            CampoDoLeiaute c = ValorDe(
                u"ValorISSQNRecolher"_s, TVIVoTipoCampo::tcDe2, 1, 15, 0,
                [](const TNFSe &n, int) { return QVariant::fromValue(n.Servico.Valores.ValorIss); },
                [](TNFSe &, int, const QVariant &) {});
            // Reading ignores this element, since ValorISSQNCalculado is the one that gives
            // ValorIss.
            c.quando = [](const TNFSe &n, int) {
                return n.OptanteSimplesNacional == TnfseSimNao::snNao && n.OptanteMEISimei == TnfseSimNao::snNao;
            };
            return c;
        }(),
        ValorDe(
            u"ValorDeducaoConstCivil"_s, TVIVoTipoCampo::tcDe2, 1, 15, 1,
            [](const TNFSe &, int) { return QVariant::fromValue(Decimal()); }, [](TNFSe &, int, const QVariant &) {}),
        dec2(u"ValorLiquido"_s, 1, &V::ValorLiquidoNfse),
        ValorDe(
            u"Observacao"_s, TVIVoTipoCampo::tcStr, 1, 4000, 0,
            [](const TNFSe &n, int) { return QVariant(n.OutrasInformacoes); },
            [](TNFSe &n, int, const QVariant &v) { n.OutrasInformacoes = v.toString().replace(u";"_s, u"\r\n"_s); }),
        Lista(
            u"DadosServico"_s, [](const TNFSe &n) { return n.Servico.ItemServico.Count(); },
            [](TNFSe &n) {
                // Reading appends a new item and returns its index, so with two items present the
                // third gets index 2.
                n.Servico.ItemServico.New();
                return n.Servico.ItemServico.Count() - 1;
            },
            servico),
        ValorDe(
            u"Versao"_s, TVIVoTipoCampo::tcStr, 4, 4, 1, [](const TNFSe &, int) { return QVariant(u"1.00"_s); },
            [](TNFSe &, int, const QVariant &) {}),
    };
    // The activity elements go right before ExigibilidadeISSQN.
    for (auto it = inf.begin(); it != inf.end(); ++it)
        if (it->elemento == u"ExigibilidadeISSQN"_s) {
            // Inserting can move the table's storage and invalidate the iterator, so the loop has
            // to end right after it.
            inf.insert(it, atividadeCampos.begin(), atividadeCampos.end());
            break;
        }
    // The items live in ListaServico.
    for (auto it = inf.begin(); it != inf.end(); ++it)
        if (it->elemento == u"DadosServico"_s) {
            // Copied first, because the entry is overwritten by the group that takes it in as its
            // child.
            CampoDoLeiaute lista = *it;
            *it = Grupo(u"ListaServico"_s, {lista});
            break;
        }
    return inf;
}

namespace {

// The RPS writer: the field table below Rps/InfDeclaracaoPrestacaoServico.
class TNFSeW_Agili : public TNFSeWClass
{
public:
    using TNFSeWClass::TNFSeWClass;
    // Table and namespace have to be set before GerarXml runs; EscreverRps does so.
    TabelaDeCampos tabela;
    QString xmlns;
    bool GerarXml() override
    {
        // Alerts and document of an earlier run are cleared first, so nothing of them mixes with
        // this one.
        LimparAlertas();
        resetDocument();
        auto raiz = CriarElemento(u"Rps"_s, xmlns);
        auto inf = CriarElemento(u"InfDeclaracaoPrestacaoServico"_s);
        EscreverCampos(*this, *inf, tabela, NFSe);
        // Every item is written; the city takes ten, and the alert says so.
        if (NFSe.Servico.ItemServico.Count() > 10)
            AdicionarAlerta(u"#1"_s, u"DadosServico"_s, {}, u"Número de ocorrências maior que o máximo permitido - Máximo 10"_s);
        // Ownership passes to the root here and from the root to the document below; inf must not
        // be used after this, so its fields are written earlier.
        raiz->AppendChild(std::move(inf));
        Document().setRoot(std::move(raiz));
        return true;
    }
};

} // namespace

TVIVoNFSeProviderAgili::TVIVoNFSeProviderAgili(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorProprioDaLinha(c, ssl, d, DefinicaoPadrao())
{
    // The system knows the shop by its key, not by a client certificate.
    ConfigGeral().UseCertificateHTTP = false;
    // The request texts composed in this class carry no id attribute.
    ConfigGeral().Identificador.clear();
    ConfigGeral().NumMinRpsEnviar = 2;
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteAssincrono;
    // Has its counterpart in the reading of Discriminacao and Observacao, where a semicolon
    // becomes CR LF again; change the mark in all these places together.
    ConfigGeral().QuebradeLinha = u";"_s;
}

QString TVIVoNFSeProviderAgili::DefinicaoPadrao()
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderAgili"));
}

void TVIVoNFSeProviderAgili::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderAgili>(u"TVIVoNFSeProviderAgili"_s);
}

bool TVIVoNFSeProviderAgili::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    // The writer needs a changeable note, so it works on a copy and the caller's note stays as it
    // was.
    TNFSe copia = nfse;
    TNFSeW_Agili w(*this, copia);
    const TVIVoNFSeXConfigParams &p = ConfigGeral().Params;
    // The name chooses the branch in TabelaDoRps. An empty parameter means the CNAE element, while
    // a name that table does not compare with ends up as ItemLei116AtividadeEconomica. With
    // version 1.01 the parameter has no effect.
    QString atividade = p.ValorParametro(u"NomeTagAtividadeEconomica"_s).trimmed();
    if (atividade.isEmpty())
        atividade = u"CodigoCnaeAtividadeEconomica"_s;
    // Searched as text in any letter case, so a single parameter can switch off both elements.
    const QString nao = p.ValorParametro(u"NaoGerarTag"_s);
    w.tabela = TabelaDoRps(Configuracoes().Geral().Emitente.WSChaveAcesso(), atividade,
                           !nao.contains(u"CodigoCnae"_s, Qt::CaseInsensitive),
                           !nao.contains(u"ItemLei116"_s, Qt::CaseInsensitive),
                           Configuracoes().Geral().Versao == TVersaoNFSe::ve101);
    const TDocElement *rps = ConfigMsgDados.Mensagem(u"XmlRps"_s);
    // The constant serves only when no XmlRps message is configured; an entry with an empty
    // namespace is used as it is.
    w.xmlns = rps ? rps->xmlns : kNs;
    return TextoDoEscritor(w, xml, alertas);
}

bool TVIVoNFSeProviderAgili::LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                                          TImpressaoDaNota &)
{
    // Has to outlive raiz and the nodes found below it, which point into this document.
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = &RaizDoDocumento(doc, xml);
    xmlTratado = xml;
    // The key is empty because reading ignores it. Both optional elements are switched on so that
    // items are read in full whatever the city's parameters say.
    const TabelaDeCampos tabela = TabelaDoRps({}, u"CodigoCnaeAtividadeEconomica"_s, true, true);
    // The kind comes from the root element: an RPS that names the note it
    // replaces (NfseSubstituida) is still an RPS.
    if (raiz->LocalName() == u"Nfse"_s) {
        tipo = TtpXML::txmlNFSe;
        // A missing element gives an empty string, so the field is cleared and does not keep an
        // earlier value.
        auto ler = [raiz](const char16_t *e) {
            const TVIVoXmlNode *n = raiz->Childrens().FindAnyNs(QString::fromUtf16(e));
            return n ? n->Content().trimmed() : QString();
        };
        nfse.Numero = ler(u"Numero");
        nfse.CodigoVerificacao = ler(u"CodigoAutenticidade");
        nfse.DataEmissao = vx::dfe::TVIVoXmlReader::ObterConteudo(raiz->Childrens().FindAnyNs(u"DataEmissao"_s),
                                                                 TVIVoTipoCampo::tcDatHor)
                               .toDateTime();
        if (const TVIVoXmlNode *s = raiz->Childrens().FindAnyNs(u"SituacaoNfse"_s)) {
            const TVIVoXmlNode *c = s->Childrens().FindAnyNs(u"Codigo"_s);
            // digitsOnly drops the sign, so it is put back from the first character: -8 gives 8
            // and then -8 again. A situation without Codigo gives 0.
            nfse.Situacao = c ? vx::TextFold::digitsOnly(c->Content()).toInt() * (c->Content().trimmed().startsWith(u'-') ? -1 : 1) : 0;
            // Codes other than -8 and -2 leave SituacaoNfse as it was and can be seen in Situacao
            // only.
            if (nfse.Situacao == -8)
                nfse.SituacaoNfse = TStatusNFSe::snNormal;
            else if (nfse.Situacao == -2) {
                nfse.SituacaoNfse = TStatusNFSe::snCancelado;
                const TVIVoXmlNode *m = s->Childrens().FindAnyNs(u"MotivoCancelamento"_s);
                nfse.MotivoCancelamento = m ? m->Content().trimmed() : QString();
            }
        }
        // Must come before the declaration: completarDeclaracaoLida also completes the issuer's
        // city code, which is read from these outer groups.
        LerCampos(*raiz, tabelaDaNotaDevolvida(), nfse);
        if (const TVIVoXmlNode *d = raiz->Childrens().FindAnyNs(u"DeclaracaoPrestacaoServico"_s)) {
            LerCampos(*d, tabela, nfse);
            completarDeclaracaoLida(*d, nfse);
        }
    } else if (raiz->LocalName() == u"Rps"_s) {
        tipo = TtpXML::txmlRPS;
        // Both names occur: GerarXml writes InfDeclaracaoPrestacaoServico, and PrepararRpsParaLote
        // renames it to DeclaracaoPrestacaoServico for sending.
        const TVIVoXmlNode *d = raiz->Childrens().FindAnyNs(u"DeclaracaoPrestacaoServico"_s);
        if (!d)
            d = raiz->Childrens().FindAnyNs(u"InfDeclaracaoPrestacaoServico"_s);
        if (d) {
            LerCampos(*d, tabela, nfse);
            completarDeclaracaoLida(*d, nfse);
        }
        // The table fills only DataEmissaoRps. An issue date that is invalid or lies before 1900
        // counts as not set and takes the RPS date.
        if (!nfse.DataEmissao.isValid() || nfse.DataEmissao.date().year() < 1900)
            nfse.DataEmissao = nfse.DataEmissaoRps;
    } else {
        // An unknown root throws instead of returning false, so callers have to expect an
        // exception.
        throw EVIVoNFSeException(u"Documento desconhecido: <%1>."_s.arg(raiz->LocalName()));
    }
    // Composed from what was just read: number 12 and series A give 12A.
    nfse.InfID.ID = vx::TextFold::digitsOnly(nfse.IdentificacaoRps.Numero) + nfse.IdentificacaoRps.Serie;
    TValores &v = nfse.Servico.Valores;
    // The table has no element for the withheld amount; when the ISS is withheld, it is the whole
    // ISS.
    if (v.IssRetido == TnfseSituacaoTributaria::stRetencao)
        v.ValorIssRetido = v.ValorIss;
    // The cities named by the city table, the service's description, and a
    // note's link from the city's template.
    NomearMunicipio(*this, nfse, nfse.Prestador.Endereco);
    NomearMunicipio(*this, nfse, nfse.Tomador.Endereco);
    // The items were already read from DadosServico, so they are not to be taken from the
    // description. Only a note asks for the link, an RPS does not.
    CompletarNotaDevolvida(*this, nfse, {.itensDaDiscriminacao = false, .link = tipo == TtpXML::txmlNFSe});
    return true;
}

QString TVIVoNFSeProviderAgili::PrepararRpsParaLote(const QString &xml) const
{
    // The prefix is optional and the content may span lines. The match runs to the last closing
    // tag, so the text must hold a single RPS. The Rps root and its namespace are dropped, and
    // without a match the result is an empty element.
    static const QRegularExpression inf(u"<(?:\\w+:)?InfDeclaracaoPrestacaoServico[^>]*>(.*)</(?:\\w+:)?InfDeclaracaoPrestacaoServico>"_s,
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::DotMatchesEverythingOption);
    return u"<DeclaracaoPrestacaoServico>"_s + inf.match(xml).captured(1) + u"</DeclaracaoPrestacaoServico>"_s;
}

// Stands first below the root of the sending, query and cancellation requests; a replacement gets
// it with the cancellation's content.
QString TVIVoNFSeProviderAgili::unidadeGestora()
{
    return u"<UnidadeGestora>"_s + EscaparValor(Configuracoes().Geral().CNPJPrefeitura) + u"</UnidadeGestora>"_s;
}

QString TVIVoNFSeProviderAgili::identificacaoPrestador()
{
    const auto &e = Configuracoes().Geral().Emitente;
    // The same group the field table writes for an RPS, made as text for the requests. The result
    // of GetCpfCnpj goes in as XML and therefore unescaped, unlike the values around it.
    return u"<IdentificacaoPrestador><ChaveDigital>"_s + EscaparValor(e.WSChaveAcesso()) + u"</ChaveDigital><CpfCnpj>"_s +
           GetCpfCnpj(e.CNPJ) + u"</CpfCnpj><InscricaoMunicipal>"_s + EscaparValor(e.InscMun) +
           u"</InscricaoMunicipal></IdentificacaoPrestador>"_s;
}

QString TVIVoNFSeProviderAgili::raiz(const QString &nome, const QString &mensagem) const
{
    // nome is the element written, mensagem the entry of the configuration that holds its
    // namespace. Without an entry, or with an empty namespace, the attribute is left out. Only the
    // opening tag is made here; the caller closes it with the same name.
    const TDocElement *d = ConfigMsgDados.Mensagem(mensagem);
    const QString ns = d && !d->xmlns.isEmpty() ? u" xmlns=\""_s + EscaparValor(d->xmlns) + u'"' : QString();
    return u"<"_s + nome + ns + u">"_s;
}

void TVIVoNFSeProviderAgili::conferirSchema(TNFSeWebserviceResponse &r)
{
    const QString arquivo = GetSchemaPath() + u"nfse_v_1.00.xsd"_s;
    // Decided again at each request, so a schema file installed meanwhile counts from the next
    // one. A missing file switches the validation off and leaves an alert, which does not stop the
    // sending.
    ConfigSchemas.Validar = QFileInfo::exists(arquivo);
    if (!ConfigSchemas.Validar)
        r.Alertas.append({u"X800"_s,
                          u"Schema %1 não instalado: a mensagem foi conferida pelas regras do leiaute."_s.arg(arquivo),
                          QString()});
}

bool TVIVoNFSeProviderAgili::exigirChave(TNFSeWebserviceResponse &r)
{
    // Comes before the key test so that the validation flag is renewed for each request; a
    // Preparar method that left this call out would work with the flag of the previous one.
    conferirSchema(r);
    if (!Configuracoes().Geral().Emitente.WSChaveAcesso().trimmed().isEmpty())
        return true;
    r.Erro(u"X124"_s, u"Emitente.WSChaveAcesso não informada."_s);
    return false;
}

void TVIVoNFSeProviderAgili::PrepararEmitir(TNFSeEmiteResponse &r)
{
    // Tested before the base class prepares anything, because the RPS and the batch both carry the
    // key as ChaveDigital.
    if (!exigirChave(r))
        return;
    TVIVoNFSeProviderProprio::PrepararEmitir(r);
}

void TVIVoNFSeProviderAgili::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &p)
{
    // Only the single mode takes this path; any other mode is sent as a batch. The RPS stands
    // directly below UnidadeGestora, with neither batch number nor count, and brings its issuer
    // and Versao from the field table.
    if (r.ModoEnvio == TmodoEnvio::meUnitario) {
        r.ArquivoEnvio = raiz(u"GerarNfseEnvio"_s, u"GerarNFSe"_s) + unidadeGestora() + p.Xml + u"</GerarNfseEnvio>"_s;
        return;
    }
    // QuantidadeRps counts the loaded notes, so p.Xml has to contain exactly those. The number is
    // escaped, while p.Xml is XML already and is inserted unchanged.
    r.ArquivoEnvio = raiz(u"EnviarLoteRpsEnvio"_s, u"Recepcionar"_s) + unidadeGestora() + u"<LoteRps><NumeroLote>"_s +
                     EscaparValor(r.NumeroLote) + u"</NumeroLote>"_s + identificacaoPrestador() + u"<QuantidadeRps>"_s +
                     QString::number(NotasOuFalha().Count()) + u"</QuantidadeRps><ListaRps>"_s + p.Xml +
                     u"</ListaRps></LoteRps><Versao>1.00</Versao></EnviarLoteRpsEnvio>"_s;
}

void TVIVoNFSeProviderAgili::ProcessarMensagemErros(const TVIVoXmlNode *raizDoc, TNFSeWebserviceResponse &r,
                                                    const QString &lista, const QString &mensagem)
{
    if (!raizDoc)
        return;
    // Messages are normally inside the list element; if the reply has none, they are looked for
    // directly below the root.
    const TVIVoXmlNode *l = raizDoc->Childrens().FindAnyNs(lista);
    if (!l)
        l = raizDoc;
    for (const TVIVoXmlNode *m : l->Childrens().FindAllAnyNs(mensagem)) {
        auto t = [m](const char16_t *e) {
            const TVIVoXmlNode *n = m->Childrens().FindAnyNs(QString::fromUtf16(e));
            return n ? n->Content().trimmed() : QString();
        };
        // A missing child gives an empty text, and the message is still recorded as an error.
        r.Erro(t(u"Codigo"), t(u"Mensagem"), t(u"Correcao"));
    }
}

// The common path of the replies: an empty text, a message from the city and an exception all end
// up in r.Erros, and Sucesso follows from that list. The caller's lambda takes out only what is
// particular to its operation.
void TVIVoNFSeProviderAgili::tratar(TNFSeWebserviceResponse &r, const std::function<void(const TVIVoXmlNode &)> &ler)
{
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        r.Sucesso = false;
        return;
    }
    try {
        // Lives only inside the try block, so ler must not keep pointers to its nodes.
        vx::dfe::TVIVoXmlDocument doc;
        doc.LoadFromXml(r.ArquivoRetorno);
        ProcessarMensagemErros(doc.Root(), r, u"ListaMensagemRetorno"_s, u"MensagemRetorno"_s);
        // Gives ler a first result; it is worked out again at the end because ler can add errors
        // such as X203.
        r.Sucesso = r.Erros.isEmpty();
        // Runs even when the city reported errors, so a protocol or notes that came along with
        // them are still taken.
        if (doc.Root())
            ler(*doc.Root());
    } catch (const std::exception &e) {
        // The try block covers ler too: an exception while a note is being stored becomes X999
        // instead of reaching the caller, and the notes stored before it remain.
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
    }
    r.Sucesso = r.Erros.isEmpty();
}

// Stores the notes found directly below pai, which is the root, ListaNfse or NfseSubstituidora
// depending on the operation. It returns the RPS numbers, not the note numbers; callers take an
// empty list as the sign for X203.
QStringList TVIVoNFSeProviderAgili::anexar(const TVIVoXmlNode &pai, TNFSeWebserviceResponse &r)
{
    QStringList numeros;
    for (const TVIVoXmlNode *nfse : pai.Childrens().FindAllAnyNs(u"Nfse"_s)) {
        // Each step gives null when the one before it is missing, so the single test of num covers
        // the whole path down to the RPS number.
        const TVIVoXmlNode *d = nfse->Childrens().FindAnyNs(u"DeclaracaoPrestacaoServico"_s);
        const TVIVoXmlNode *rps = d ? d->Childrens().FindAnyNs(u"Rps"_s) : nullptr;
        const TVIVoXmlNode *id = rps ? rps->Childrens().FindAnyNs(u"IdentificacaoRps"_s) : nullptr;
        const TVIVoXmlNode *num = id ? id->Childrens().FindAnyNs(u"Numero"_s) : nullptr;
        if (!num) {
            // One note the city sent without its RPS cannot be matched; the
            // rest of the list still can.
            const TVIVoXmlNode *n = nfse->Childrens().FindAnyNs(u"Numero"_s);
            // As an alert this does not by itself make the operation fail; if no note at all could
            // be matched, the caller adds X203.
            r.Alertas.append({u"X204"_s,
                              u"NFS-e %1 retornada sem a identificação do RPS; não foi anexada."_s.arg(
                                  n ? n->Content().trimmed() : QString()),
                              QString()});
            continue;
        }
        const QString numero = num->Content().trimmed();
        // The complete Nfse element is loaded, not just its declaration, and then saved at once,
        // before the next note is handled.
        TNotaFiscal &nota = CarregarXmlNfse(NotasOuFalha().FindByRps(numero), nfse->OuterXml());
        SalvarXmlNfse(nota);
        numeros << numero;
    }
    return numeros;
}

void TVIVoNFSeProviderAgili::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    tratar(r, [&](const TVIVoXmlNode &raizDoc) {
        if (const TVIVoXmlNode *d = raizDoc.Childrens().FindAnyNs(u"DataRecebimento"_s))
            r.Data = vx::dfe::TVIVoXmlReader::ObterConteudo(d, TVIVoTipoCampo::tcDatHor).toDateTime();
        if (const TVIVoXmlNode *p = raizDoc.Childrens().FindAnyNs(u"Protocolo"_s))
            r.Protocolo = p->Content().trimmed();
        // Only a single sending has to bring its note in the same reply. For a batch the first
        // test is false, so anexar is not called and the notes come later through the batch query.
        if (r.ModoEnvio == TmodoEnvio::meUnitario && anexar(raizDoc, r).isEmpty())
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
    });
}

void TVIVoNFSeProviderAgili::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    // Returns before the key is looked at, so a missing protocol is reported alone.
    if (r.Protocolo.isEmpty()) {
        r.Erro(u"X101"_s, u"Número do Protocolo não informado."_s);
        return;
    }
    if (!exigirChave(r))
        return;
    r.ArquivoEnvio = raiz(u"ConsultarLoteRpsEnvio"_s, u"ConsultarLote"_s) + unidadeGestora() + identificacaoPrestador() +
                     u"<Protocolo>"_s + EscaparValor(r.Protocolo) + u"</Protocolo><Versao>1.00</Versao></ConsultarLoteRpsEnvio>"_s;
}

void TVIVoNFSeProviderAgili::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    tratar(r, [&](const TVIVoXmlNode &raizDoc) {
        // Kept as the text the city sent, without conversion.
        if (const TVIVoXmlNode *s = raizDoc.Childrens().FindAnyNs(u"Situacao"_s))
            r.Situacao = s->Content().trimmed();
        // A reply without ListaNfse, for instance one that brings just a Situacao, adds no error
        // here; X203 needs a list from which no note could be stored.
        if (const TVIVoXmlNode *l = raizDoc.Childrens().FindAnyNs(u"ListaNfse"_s))
            if (anexar(*l, r).isEmpty())
                r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
    });
}

void TVIVoNFSeProviderAgili::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    // One missing value is reported at a time, in the order number, series, type.
    if (r.NumeroRps.isEmpty())
        r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
    else if (r.SerieRps.isEmpty())
        r.Erro(u"X103"_s, u"Série do Rps não informada."_s);
    else if (r.TipoRps.isEmpty())
        r.Erro(u"X104"_s, u"Tipo do Rps não informado."_s);
    // The order of the two tests matters: with a parameter missing exigirChave is not called and
    // adds neither X124 nor the schema alert.
    if (!r.Erros.isEmpty() || !exigirChave(r))
        return;
    // TipoRps goes out as it was given, without passing through TabelaTipoRps, so it must already
    // be the service's code, such as -2 for an RPS.
    r.ArquivoEnvio = raiz(u"ConsultarNfseRpsEnvio"_s, u"ConsultarNFSeRps"_s) + unidadeGestora() +
                     u"<IdentificacaoRps><Numero>"_s + EscaparValor(r.NumeroRps) + u"</Numero><Serie>"_s +
                     EscaparValor(r.SerieRps) + u"</Serie><Tipo>"_s + EscaparValor(r.TipoRps) +
                     u"</Tipo></IdentificacaoRps>"_s + identificacaoPrestador() +
                     u"<Versao>1.00</Versao></ConsultarNfseRpsEnvio>"_s;
}

void TVIVoNFSeProviderAgili::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    tratar(r, [&](const TVIVoXmlNode &raizDoc) {
        // In this reply the notes stand directly below the root, not in a ListaNfse. If several
        // come back, the last RPS number is the one reported.
        const QStringList numeros = anexar(raizDoc, r);
        if (numeros.isEmpty())
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        else // the query's own field and the one every response has
            r.NumeroRps = static_cast<TNFSeWebserviceResponse &>(r).NumeroRps = numeros.last();
    });
}

void TVIVoNFSeProviderAgili::PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r)
{
    const TInfConsultaNFSe &i = r.InfConsultaNFSe;
    // The numbers are only tested for being present; their order is not compared.
    if (i.NumeroIniNFSe.isEmpty())
        r.Erro(u"X105"_s, u"Número Inicial da NFSe não informado."_s);
    else if (i.NumeroFinNFSe.isEmpty())
        r.Erro(u"X106"_s, u"Número Final da NFSe não informado."_s);
    if (!r.Erros.isEmpty() || !exigirChave(r))
        return;
    // Set after the checks, so a refused query keeps the method it came with.
    r.Metodo = TMetodo::tmConsultarNFSePorFaixa;
    // The element is called ConsultarNfseFaixaEnvio while its configuration entry is
    // ConsultarNFSePorFaixa, which is why raiz takes the two names separately.
    r.ArquivoEnvio = raiz(u"ConsultarNfseFaixaEnvio"_s, u"ConsultarNFSePorFaixa"_s) + unidadeGestora() +
                     identificacaoPrestador() + u"<NumeroNfseInicial>"_s + EscaparValor(i.NumeroIniNFSe) +
                     u"</NumeroNfseInicial><NumeroNfseFinal>"_s + EscaparValor(i.NumeroFinNFSe) +
                     u"</NumeroNfseFinal><Versao>1.00</Versao></ConsultarNfseFaixaEnvio>"_s;
}

void TVIVoNFSeProviderAgili::TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r)
{
    tratar(r, [&](const TVIVoXmlNode &raizDoc) {
        // As in the batch query, a reply without the list is not reported as X203.
        if (const TVIVoXmlNode *l = raizDoc.Childrens().FindAnyNs(u"ListaNfse"_s))
            if (anexar(*l, r).isEmpty())
                r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
    });
}

void TVIVoNFSeProviderAgili::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    const TInfCancelamento &c = r.InfCancelamento;
    // Number, code and reason are all required, but only the first one missing is reported.
    if (c.NumeroNFSe.isEmpty())
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
    else if (c.CodCancelamento.isEmpty())
        r.Erro(u"X109"_s, u"Código de Cancelamento não informado."_s);
    else if (c.MotCancelamento.isEmpty())
        r.Erro(u"X110"_s, u"Motivo do Cancelamento não informado."_s);
    if (!r.Erros.isEmpty() || !exigirChave(r))
        return;
    // Here the issuer's group belongs inside IdentificacaoNfse, after the number, and Versao
    // closes PedidoCancelamento; in the queries both are direct children of the root.
    r.ArquivoEnvio = raiz(u"CancelarNfseEnvio"_s, u"CancelarNFSe"_s) + unidadeGestora() +
                     u"<PedidoCancelamento><IdentificacaoNfse><Numero>"_s + EscaparValor(c.NumeroNFSe) + u"</Numero>"_s +
                     identificacaoPrestador() + u"</IdentificacaoNfse><CodigoCancelamento>"_s +
                     EscaparValor(c.CodCancelamento) + u"</CodigoCancelamento><JustificativaCancelamento>"_s +
                     EscaparValor(c.MotCancelamento) +
                     u"</JustificativaCancelamento><Versao>1.00</Versao></PedidoCancelamento></CancelarNfseEnvio>"_s;
}

void TVIVoNFSeProviderAgili::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    // Success depends on the absence of messages alone: a reply lacking the date or the protocol
    // leaves that field as it was and adds no error.
    tratar(r, [&](const TVIVoXmlNode &raizDoc) {
        if (const TVIVoXmlNode *d = raizDoc.Childrens().FindAnyNs(u"DataHora"_s))
            r.Data = vx::dfe::TVIVoXmlReader::ObterConteudo(d, TVIVoTipoCampo::tcDatHor).toDateTime();
        if (const TVIVoXmlNode *p = raizDoc.Childrens().FindAnyNs(u"ProtocoloRequerimentoCancelamento"_s))
            r.Protocolo = p->Content().trimmed();
    });
}

// Both parts are finished XML and are joined without escaping. No Versao is added here, because
// the cancellation and the RPS each bring their own.
void TVIVoNFSeProviderAgili::GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse &r, const TNFSeParamsResponse &p)
{
    // The cancellation's content (UnidadeGestora and PedidoCancelamento),
    // then the replacement RPS.
    r.ArquivoEnvio = raiz(u"SubstituirNfseEnvio"_s, u"SubstituirNFSe"_s) + r.PedCanc + p.Xml + u"</SubstituirNfseEnvio>"_s;
}

void TVIVoNFSeProviderAgili::TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse &r)
{
    tratar(r, [&](const TVIVoXmlNode &raizDoc) {
        const TVIVoXmlNode *ret = raizDoc.Childrens().FindAnyNs(u"RetSubstituicao"_s);
        // Leaves the lambda only; tratar still sets Sucesso from the errors found so far.
        if (!ret)
            return;
        // The replaced note gives just the time of its cancellation; nothing is stored for it
        // here.
        if (const TVIVoXmlNode *s = ret->Childrens().FindAnyNs(u"NfseSubstituida"_s))
            if (const TVIVoXmlNode *d = s->Childrens().FindAnyNs(u"DataHora"_s))
                r.RetCancelamento.DataHora =
                    vx::dfe::TVIVoXmlReader::ObterConteudo(d, TVIVoTipoCampo::tcDatHor).toDateTime();
        // The replacing note is stored like any returned one, matched by its RPS number. X203 is
        // added when the group is present but no note in it could be matched.
        if (const TVIVoXmlNode *n = ret->Childrens().FindAnyNs(u"NfseSubstituidora"_s))
            if (anexar(*n, r).isEmpty())
                r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
    });
}

} // namespace vx::nfse
