/*
 * Supplies the shared part of a service-invoice writer: defaults, identifiers, service-item
 * formatting and the IBS/CBS group of the declaration. Configuracao fills formats, occurrence
 * counts, tag names and switches, and the builders read those fields as they run, so they must be
 * settled before any XML is generated. GerarXml only raises here, leaving the document to an
 * overriding class. The IBS/CBS group is a tree of calls from GerarXMLIBSCBSDPS down, where each
 * builder returns an owned node for its caller to append, several returning null when their data
 * is absent. MontarDiscriminacao works apart from that, folding the item list into totals and one
 * text.
 */
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/NomeDaClasse_p.h"

#include "core/util/Error.h"

#include "core/util/TextFold.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <typeinfo>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;
using Node = std::unique_ptr<TVIVoXmlNode>;

TNFSeWClass::TNFSeWClass(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : NFSe(nfse), m_provedor(provedor)
{
    setOpcoes(std::make_unique<TXmlWriterOptions>());
    // Configuracao runs last, so a layout's override sees the owner and options.
    Configuracao();
}

TNFSeWClass::~TNFSeWClass() = default;

// Sets each field outright, so a second call discards whatever was changed in them since the
// first. The provider's parameters decide the item format, the rate format and the division by
// 100; the rest are fixed defaults.
void TNFSeWClass::Configuracao()
{
    FormatoEmissao = TVIVoTipoCampo::tcDatHor;
    FormatoCompetencia = TVIVoTipoCampo::tcDatHor;
    FormatoDiscriminacao = TFormatoDiscriminacao::fdNenhum;
    FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacao;

    // Each key present overwrites the previous one: the last present wins.
    const TVIVoNFSeXConfigParams &params = m_provedor.ConfigGeral().Params;
    if (params.TemParametro(u"NaoFormatarItemServico"_s))
        FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacao;
    if (params.TemParametro(u"NaoFormatarItemServicoSemZeroEsquerda"_s))
        FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacaoSemZeroEsquerda;
    if (params.TemParametro(u"FormatarItemServicoSemZeroEsquerda"_s))
        FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda;
    // Tested last, so it beats the three keys above: with NaoFormatarItemServico present too, the
    // format ends as filsNaoSeAplica and FormatarItemServico returns the code untouched.
    // Reordering these tests changes the result.
    if (params.TemParametro(u"FormatarItemServicoNaoSeAplica"_s))
        FormatoItemListaServico = TFormatoItemListaServico::filsNaoSeAplica;

    FormatoAliq = params.TemParametro(u"Aliquota2Casas"_s) ? TVIVoTipoCampo::tcDe2 : TVIVoTipoCampo::tcDe4;
    // Records the choice and converts nothing; NormatizarAliquota takes its flag as an argument
    // and does not read this field.
    DivAliq100 = params.TemParametro(u"Dividir100"_s);

    NrMinExigISS = 1;
    NrMaxExigISS = 1;
    NrOcorrItemListaServico = 1;
    GerarIDRps = false;
    GerarNSRps = true;

    // The counts from finNFSe to CSTReg are handed on as the ocorrencias argument of the IBS/CBS
    // fields. tpOper and cCredPres start at 0, the value fone, email and xCpl are also given; the
    // others start at 1.
    NrOcorrfinNFSe = 1;
    NrOcorrindFinal = 1;
    NrOcorrcIndOp = 1;
    NrOcorrtpOper = 0;
    NrOcorrindDest = 1;
    NrOcorrCST = 1;
    NrOcorrcCredPres = 0;
    NrOcorrCSTReg = 1;
    NrOcorrtpAmb = 1;
    // GerarXMLIBSCBSDPS and GerargIBSCBS take these element names from the fields, so changing one
    // renames the element without replacing the method.
    TagIBSCBS = u"IBSCBS"_s;
    TagCST = u"CST"_s;
    TagCSTReg = u"CSTReg"_s;
    // A switch can suppress its group but not force it: the builders also require the data, as
    // with GerarDest and an empty dest.xNome.
    GerarDest = GerarImovel = GerargReeRepRes = GerarTribRegular = GerargDif = true;
}

bool TNFSeWClass::GerarXml()
{
    // typeid(*this) yields the run-time class, so the message names the layout that lacks the
    // method rather than this base.
    throw EVIVoNFSeException(detail::NomeDaClasse(typeid(*this)) + u".GerarXml, não implementado"_s);
}

// The ID has to be set first. "Rps_123" gives "123.xml", since the prefix is dropped with
// everything else that is not a digit; an empty ID gives just ".xml".
QString TNFSeWClass::ObterNomeArquivo() const { return TextFold::digitsOnly(NFSe.InfID.ID) + u".xml"_s; }

// The number loses its punctuation while the series is joined as it stands: number "12.345" and
// series "A" give "Rps_12345A".
void TNFSeWClass::DefinirIDRps()
{
    NFSe.InfID.ID = u"Rps_"_s + TextFold::digitsOnly(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
}

// Writes the same field as DefinirIDRps, so the later of the two calls decides the ID.
void TNFSeWClass::DefinirIDDeclaracao()
{
    NFSe.InfID.ID = u"Dec_"_s + TextFold::digitsOnly(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
}

// The mask is stripped before the field is built, so the length of 14 counts digits alone.
Node TNFSeWClass::GerarCNPJ(const QString &cnpj)
{
    return GerarCampo(TVIVoTipoCampo::tcStr, u"#34"_s, u"Cnpj"_s, 14, 14, 1, TextFold::digitsOnly(cnpj),
                      u"CNPJ(MF)"_s);
}

Node TNFSeWClass::GerarCPFCNPJ(const QString &cpfCnpj)
{
    const QString d = TextFold::digitsOnly(cpfCnpj);
    Node no = CriarElemento(u"CpfCnpj"_s);
    // The count of bare digits picks the tag: 12 or more go out as Cnpj, 11 or fewer as Cpf, an
    // empty text included.
    if (d.size() > 11)
        no->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#34"_s, u"Cnpj"_s, 14, 14, 1, d, u"CNPJ(MF)"_s));
    else
        no->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#34"_s, u"Cpf"_s, 11, 11, 1, d, u"CPF"_s));
    return no;
}

namespace {

// The shortest decimal text of a value with the given separator.
QString numeroCurto(const Decimal &v, QChar separador)
{
    QString s = v.toPlainString();
    if (separador != u'.')
        s.replace(u'.', separador);
    return s;
}

} // namespace

// Gives one double-bracketed record; MontarDiscriminacao adds the outer braces and puts nothing
// between records. The separator applies to every number, so with "," the value 1.5 is written
// 1,5.
QString TNFSeWClass::MontarItemTabulado(const TItemServicoCollectionItem &item, QChar separadorDecimal)
{
    const auto n = [&](const Decimal &v) { return numeroCurto(v, separadorDecimal); };
    return u"[[Descricao="_s + item.Descricao + u"][ItemServico="_s + item.ItemListaServico +
           u"][Quantidade="_s + n(item.Quantidade) + u"][ValorUnitario="_s + n(item.ValorUnitario) +
           u"][ValorServico="_s + n(item.ValorTotal) + u"][ValorBaseCalculo="_s + n(item.BaseCalculo) +
           u"][Aliquota="_s + n(item.Aliquota) + u"][DescontoIncondicionado="_s +
           n(item.DescontoIncondicionado) + u"]]"_s;
}

// Gives one object without list brackets or comma, which MontarDiscriminacao adds. Unlike the
// tabulated record it has no DescontoIncondicionado, and the unit price comes before the quantity.
QString TNFSeWClass::MontarItemJson(const TItemServicoCollectionItem &item)
{
    // Written by the JSON writer: a quote or backslash in a description is
    // escaped instead of breaking the list, and numbers always carry "." so
    // the text stays JSON on a machine whose decimal mark is the comma.
    const auto numero = [](const Decimal &v) {
        return u"%1"_s.arg(v.toPlainString());
    };
    // QJsonDocument takes an object or an array, not a bare string, so the text is wrapped in an
    // object and cut out again. For abc the wrapped form has 11 bytes: five are dropped in front
    // and one behind, leaving "abc" with its quotes. The offset 5 holds only while the key is one
    // character long. The cut is made on bytes at ASCII marks, so accented text is not split.
    const auto texto = [](const QString &s) {
        QJsonObject o{{u"v"_s, s}};
        const QByteArray j = QJsonDocument(o).toJson(QJsonDocument::Compact); // {"v":"..."}
        return QString::fromUtf8(j.mid(5, j.size() - 6));
    };
    return u"{\"Descricao\":"_s + texto(item.Descricao) + u",\"ItemServico\":"_s + texto(item.ItemListaServico) +
           u",\"ValorUnitario\":"_s + numero(item.ValorUnitario) + u",\"Quantidade\":"_s + numero(item.Quantidade) +
           u",\"ValorServico\":"_s + numero(item.ValorTotal) + u",\"ValorBaseCalculo\":"_s +
           numero(item.BaseCalculo) + u",\"Aliquota\":"_s + numero(item.Aliquota) + u"}"_s;
}

// Works on a copy, so the servico passed in stays as it is. With no items the copy comes back with
// its own totals and text; with items, both are replaced. Two items of 100 and 50 with rates 5 and
// 3 give ValorServicos 150 and Aliquota 3.
TDadosServico TNFSeWClass::MontarDiscriminacao(const TDadosServico &servico) const
{
    TDadosServico r = servico;
    if (servico.ItemServico.isEmpty())
        return r;

    // These are summed over the items, starting from the default Decimal, which GerargIBSCBS also
    // uses as zero.
    Decimal deducoes, total, descCond, descIncond, base, pis, cofins, inss, irrf, csll, iss, issRetido;
    QString item;
    Decimal aliquota, aliqPis, aliqCofins, aliqInss, aliqIr, aliqCsll;
    QString s;
    bool primeiro = true;
    for (const TItemServicoCollectionItem &it : servico.ItemServico) {
        deducoes += it.ValorDeducoes;
        total += it.ValorTotal;
        descCond += it.DescontoCondicionado;
        descIncond += it.DescontoIncondicionado;
        base += it.BaseCalculo;
        pis += it.ValorPIS;
        cofins += it.ValorCOFINS;
        inss += it.ValorINSS;
        irrf += it.ValorIRRF;
        csll += it.ValorCSLL;
        iss += it.ValorISS;
        issRetido += it.ValorISSRetido;
        // From here the values are assigned, not added: the list code and the rates end up as
        // those of the last item.
        item = it.ItemListaServico;
        aliquota = it.Aliquota;
        aliqPis = it.AliqRetPIS;
        aliqCofins = it.AliqRetCOFINS;
        aliqInss = it.AliqRetINSS;
        aliqIr = it.AliqRetIRRF;
        aliqCsll = it.AliqRetCSLL;
        switch (FormatoDiscriminacao) {
        case TFormatoDiscriminacao::fdTabulado:
            s += MontarItemTabulado(it, const_cast<TNFSeWClass *>(this)->Opcoes().DecimalChar);
            break;
        case TFormatoDiscriminacao::fdJson:
            // The comma goes before each object except the first, so the list never ends in one,
            // which JSON would not accept.
            if (!primeiro)
                s += u',';
            s += MontarItemJson(it);
            break;
        case TFormatoDiscriminacao::fdNenhum:
        case TFormatoDiscriminacao::fdConsolidado:
            // The break goes in front of every description, the first included: items A and B give
            // break, A, break, B. fdNenhum takes this path too, so no format keeps the
            // Discriminacao that came in.
            s += m_provedor.ConfigGeral().QuebradeLinha + it.Descricao;
            break;
        }
        primeiro = false;
    }

    // Fields of Valores that are not assigned from here on keep what was copied from servico.
    r.ItemListaServico = item;
    TValores &v = r.Valores;
    v.Aliquota = aliquota;
    v.AliquotaPis = aliqPis;
    v.AliquotaCofins = aliqCofins;
    v.AliquotaInss = aliqInss;
    v.AliquotaIr = aliqIr;
    v.AliquotaCsll = aliqCsll;
    // The wrapping completes what the loop left open: tabulated records stand between braces, JSON
    // objects between square brackets, and joined descriptions get nothing around them.
    if (FormatoDiscriminacao == TFormatoDiscriminacao::fdTabulado)
        r.Discriminacao = u'{' + s + u'}';
    else if (FormatoDiscriminacao == TFormatoDiscriminacao::fdJson)
        r.Discriminacao = u'[' + s + u']';
    else
        r.Discriminacao = s;
    v.ValorDeducoes = deducoes;
    v.ValorServicos = total;
    v.DescontoCondicionado = descCond;
    v.DescontoIncondicionado = descIncond;
    v.BaseCalculo = base;
    v.ValorPis = pis;
    v.ValorCofins = cofins;
    v.ValorInss = inss;
    v.ValorIr = irrf;
    v.ValorCsll = csll;
    v.ValorIss = iss;
    v.ValorIssRetido = issRetido;
    return r;
}

// The match is exact, letter case included, and an unknown name raises instead of falling back to
// a default format.
TFormatoItemListaServico TNFSeWClass::FormatoItemDoTexto(const QString &nome)
{
    // A format needs a row here to be readable from text; one without a row is refused as unknown.
    static const std::pair<const char16_t *, TFormatoItemListaServico> formatos[] = {
        {u"filsComFormatacao", TFormatoItemListaServico::filsComFormatacao},
        {u"filsSemFormatacao", TFormatoItemListaServico::filsSemFormatacao},
        {u"filsComFormatacaoSemZeroEsquerda", TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda},
        {u"filsSemFormatacaoSemZeroEsquerda", TFormatoItemListaServico::filsSemFormatacaoSemZeroEsquerda},
        {u"filsNaoSeAplica", TFormatoItemListaServico::filsNaoSeAplica}};
    for (const auto &[texto, formato] : formatos)
        if (nome == QStringView(texto))
            return formato;
    throw vx::Error(u"Formato do item da lista de serviços desconhecido: %1."_s.arg(nome));
}

// Splits the code into the last two digits and whatever stands before them. "7.02" becomes 702, is
// padded to 0702 and splits into 07 and 02; the four formats then give 07.02, 0702, 7.02 and 702.
QString TNFSeWClass::FormatarItemServico(const QString &codigo, TFormatoItemListaServico formato)
{
    if (formato == TFormatoItemListaServico::filsNaoSeAplica)
        return codigo;
    // A six-digit code (the national item, sub-item and detail) passes as it
    // is; anything shorter is the "II.SS" of the national list.
    const QString item = TextFold::digitsOnly(codigo).rightJustified(4, u'0');
    // Returns the code as received, not its digits, so "07.02.01" keeps its dots whatever the
    // format.
    if (item.size() >= 6)
        return codigo;
    const QString ii = item.left(item.size() - 2), ss = item.right(2);
    switch (formato) {
    case TFormatoItemListaServico::filsComFormatacao: return ii + u'.' + ss;
    case TFormatoItemListaServico::filsSemFormatacao: return ii + ss;
    case TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda:
        // Going through an integer removes the leading zero, 07 becoming 7; the last two digits
        // stay text, so 02 keeps its zero.
        return QString::number(ii.toInt()) + u'.' + ss;
    case TFormatoItemListaServico::filsSemFormatacaoSemZeroEsquerda: return QString::number(ii.toInt()) + ss;
    // Already answered at the top of the method, so this case is not reached.
    case TFormatoItemListaServico::filsNaoSeAplica: break;
    }
    return codigo;
}

// With the flag set, 5 becomes 0.05; without it the percentage passes unchanged.
Decimal TNFSeWClass::NormatizarAliquota(const Decimal &percentual, bool dividir100)
{
    return dividir100 ? percentual / Decimal::fromInt(100) : percentual;
}

// The name is the return value; uf goes to the table lookup by reference, so the state can come
// back through it.
QString TNFSeWClass::ObterNomeMunicipioUF(int codigo, QString &uf) const
{
    return NomeDoMunicipioNaTabela(IniParams, codigo, uf);
}

// ---- The IBS/CBS group of the DPS -------------------------------------------------------

Node TNFSeWClass::Campo(TVIVoTipoCampo tipo, const QString &tag, int min, int max, int ocorrencias,
                        const QVariant &valor, const QString &descricao)
{
    // Gives the IBS/CBS fields one shared identifier, "#1"; fields that need another, such as the
    // "#34" of GerarCNPJ, call GerarCampo themselves.
    return GerarCampo(tipo, u"#1"_s, tag, min, max, ocorrencias, valor, descricao);
}

// Returns a node for any input and does not consult TemGrupoIBSCBSDPS, so whether the group is due
// is the caller's decision. The order of the appends is the order of the elements in the XML;
// moving a line changes the output.
Node TNFSeWClass::GerarXMLIBSCBSDPS(const TIBSCBSDPS &g)
{
    Node no = CriarElemento(TagIBSCBS);
    no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"finNFSe"_s, 1, 1, NrOcorrfinNFSe, finNFSeToStr(g.finNFSe)));
    no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"indFinal"_s, 1, 1, NrOcorrindFinal, indFinalToStr(g.indFinal)));
    no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"cIndOp"_s, 6, 6, NrOcorrcIndOp, g.cIndOp));
    no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"tpOper"_s, 1, 1, NrOcorrtpOper, tpOperGovNFSeToStr(g.tpOper)));
    no->AppendChild(GerargRefNFSe(g.gRefNFSe));
    no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"tpEnteGov"_s, 1, 1, 0, vx::dfe::tpEnteGovToStr(g.tpEnteGov)));
    no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"indDest"_s, 1, 1, NrOcorrindDest, indDestToStr(g.indDest)));
    // A recipient without a name is left out whole, even when its document or address is filled
    // in.
    if (!g.dest.xNome.isEmpty() && GerarDest)
        no->AppendChild(GerarDestinatario(g.dest));
    // The cCIB or the street is enough to ask for the property; GerarImovelIBSCBS then applies its
    // own test and can still return null.
    if ((!g.imovel.cCIB.isEmpty() || !g.imovel.ender.xLgr.isEmpty()) && GerarImovel)
        no->AppendChild(GerarImovelIBSCBS(g.imovel));
    no->AppendChild(GerarValoresIBSCBS(g.valores));
    return no;
}

Node TNFSeWClass::GerargRefNFSe(const TgRefNFSeCollection &lista)
{
    if (lista.isEmpty())
        return nullptr;
    // The limit gives an alert and does not cut the list: with 100 keys the alert is added and all
    // 100 are written.
    if (lista.Count() > 99)
        AdicionarAlerta(u"BB02"_s, u"gRefNFSe"_s, u"Chave da NFS-e referenciada"_s,
                        u"Número de ocorrências maior que o máximo permitido - Máximo 99"_s);
    // Created in the document itself, without the writer's default prefix.
    Node no = Document().CreateElement(u"gRefNFSe"_s);
    for (const TgRefNFSeCollectionItem &r : lista)
        no->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#1"_s, u"refNFSe"_s, 50, 50, 1, r.refNFSe,
                                   u"Chave da NFS-e referenciada"_s));
    return no;
}

// Exactly one identification comes out, in a fixed preference: the CNPJ/CPF, then the foreign NIF,
// then the reason for having no NIF. When both numbers are empty the reason is written, so cNaoNIF
// must be meaningful in that case. Recipients and document suppliers share this rule.
Node TNFSeWClass::GerarIdentificacao(const QString &cnpjcpf, const QString &nif, TNaoNIF cNaoNIF)
{
    if (!cnpjcpf.isEmpty())
        return GerarCNPJCPF(u"#1"_s, u"#1"_s, cnpjcpf, true, true);
    if (!nif.isEmpty())
        return Campo(TVIVoTipoCampo::tcStr, u"NIF"_s, 1, 40, 1, nif);
    return Campo(TVIVoTipoCampo::tcStr, u"cNaoNIF"_s, 1, 1, 1, NaoNIFToStr(cNaoNIF));
}

Node TNFSeWClass::GerarDestinatario(const TDadosdaPessoa &dest)
{
    Node no = CriarElemento(u"dest"_s);
    no->AppendChild(GerarIdentificacao(dest.CNPJCPF, dest.NIF, dest.cNaoNIF));
    no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"xNome"_s, 1, 300, 1, dest.xNome));
    no->AppendChild(GerarEnderecoDestinatario(dest.ender));
    no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"fone"_s, 6, 20, 0, dest.fone));
    no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"email"_s, 1, 80, 0, dest.email));
    return no;
}

// The municipality or country code decides whether there is an address: with both at zero nothing
// is written, even if a street is filled in.
Node TNFSeWClass::GerarEnderecoDestinatario(const Tender &ender)
{
    if (ender.endNac.cMun == 0 && ender.endExt.cPais == 0)
        return nullptr;
    Node no = CriarElemento(u"end"_s);
    // The national form wins when both codes are set, so a leftover country code is ignored.
    if (ender.endNac.cMun != 0)
        no->AppendChild(GerarEnderecoNacional(ender.endNac));
    else
        no->AppendChild(GerarEnderecoExterior(ender.endExt));
    no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"xLgr"_s, 1, 255, 1, ender.xLgr));
    no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"nro"_s, 1, 60, 1, ender.nro));
    no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"xCpl"_s, 1, 156, 0, ender.xCpl));
    no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"xBairro"_s, 1, 60, 1, ender.xBairro));
    return no;
}

Node TNFSeWClass::GerarEnderecoNacional(const TendNac &endNac)
{
    // The municipality alone is not enough for this node; it also needs the CEP. The caller adds
    // the street fields in either case.
    if (endNac.CEP.isEmpty())
        return nullptr;
    Node no = CriarElemento(u"endNac"_s);
    no->AppendChild(Campo(TVIVoTipoCampo::tcInt, u"cMun"_s, 7, 7, 1, endNac.cMun));
    no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"CEP"_s, 8, 8, 1, endNac.CEP));
    return no;
}

// Makes no emptiness test of its own: GerarEnderecoDestinatario calls it only with cMun at zero
// and cPais not.
Node TNFSeWClass::GerarEnderecoExterior(const TendExt &endExt)
{
    Node no = CriarElemento(u"endExt"_s);
    // The numeric country code is turned into its two-letter form, which is why the length is
    // fixed at 2.
    no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"cPais"_s, 2, 2, 1, CodPaisBacenToSiglaISO2(endExt.cPais)));
    no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"cEndPost"_s, 1, 11, 1, endExt.cEndPost));
    no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"xCidade"_s, 1, 60, 1, endExt.xCidade));
    no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"xEstProvReg"_s, 1, 60, 1, endExt.xEstProvReg));
    return no;
}

Node TNFSeWClass::GerarImovelIBSCBS(const TDadosimovel &imovel)
{
    // One of these three must be filled. Past this test, an empty cCIB means the CEP or the
    // foreign postal code is present, so the GerarEnderecoImovel call below does not return null.
    if (imovel.cCIB.isEmpty() && imovel.ender.CEP.isEmpty() && imovel.ender.endExt.cEndPost.isEmpty())
        return nullptr;
    Node no = CriarElemento(u"imovel"_s);
    no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"inscImobFisc"_s, 1, 30, 0, imovel.inscImobFisc));
    // The cCIB stands in for the address: with both filled, only the cCIB is written. inscImobFisc
    // is offered either way.
    if (!imovel.cCIB.isEmpty())
        no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"cCIB"_s, 1, 8, 1, imovel.cCIB));
    else
        no->AppendChild(GerarEnderecoImovel(imovel.ender));
    return no;
}

Node TNFSeWClass::GerarEnderecoImovel(const TenderImovel &ender)
{
    if (ender.CEP.isEmpty() && ender.endExt.cEndPost.isEmpty())
        return nullptr;
    Node no = CriarElemento(u"end"_s);
    // The CEP marks a national address and wins over a foreign postal code. Unlike the recipient's
    // address, this one carries no municipality or country code.
    if (!ender.CEP.isEmpty()) {
        no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"CEP"_s, 8, 8, 1, ender.CEP));
    } else {
        Node ext = CriarElemento(u"endExt"_s);
        ext->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"cEndPost"_s, 1, 11, 1, ender.endExt.cEndPost));
        ext->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"xCidade"_s, 1, 60, 1, ender.endExt.xCidade));
        ext->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"xEstProvReg"_s, 1, 60, 1, ender.endExt.xEstProvReg));
        // The node is owned by a unique_ptr, so it is filled first and then moved; ext is null
        // after this line.
        no->AppendChild(std::move(ext));
    }
    no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"xLgr"_s, 1, 255, 1, ender.xLgr));
    no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"nro"_s, 1, 60, 1, ender.nro));
    no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"xCpl"_s, 1, 156, 0, ender.xCpl));
    no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"xBairro"_s, 1, 60, 1, ender.xBairro));
    return no;
}

// The reimbursement group depends on its documents and its switch, while trib is built for every
// note, so valores is never without it.
Node TNFSeWClass::GerarValoresIBSCBS(const Tvalorestrib &valores)
{
    Node no = CriarElemento(u"valores"_s);
    if (!valores.gReeRepRes.documentos.isEmpty() && GerargReeRepRes)
        no->AppendChild(GerarGrupoReeRepRes(valores.gReeRepRes));
    Node trib = CriarElemento(u"trib"_s);
    trib->AppendChild(GerargIBSCBS(valores.trib.gIBSCBS));
    no->AppendChild(std::move(trib));
    return no;
}

Node TNFSeWClass::GerarGrupoReeRepRes(const TgReeRepRes &g)
{
    Node no = CriarElemento(u"gReeRepRes"_s);
    for (const TdocumentosCollectionItem &doc : g.documentos)
        no->AppendChild(GerarDocumento(doc));
    // Counted after the loop, so every document is already in the node: 1001 documents add the
    // alert and all are kept.
    if (g.documentos.Count() > 1000)
        AdicionarAlerta(u"#1"_s, u"documentos"_s, {},
                        u"Número de ocorrências maior que o máximo permitido - Máximo 1000"_s);
    return no;
}

// Writes at most one document identification, then the supplier, the dates, the type and the
// amount.
Node TNFSeWClass::GerarDocumento(const TdocumentosCollectionItem &doc)
{
    Node no = CriarElemento(u"documentos"_s);
    // The first kind with its key field filled wins: the national key, then a municipality code
    // above zero, then a plain document number. Data in a later kind is ignored, and with none
    // filled the element goes on without an identification.
    if (!doc.dFeNacional.ChaveDFe.isEmpty()) {
        Node g = CriarElemento(u"dFeNacional"_s);
        g->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"tipoChaveDFe"_s, 1, 1, 1,
                             tipoChaveDFeToStr(doc.dFeNacional.tipoChaveDFe)));
        g->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"xTipoChaveDFe"_s, 1, 255, 0, doc.dFeNacional.xtipoChaveDFe));
        g->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"chaveDFe"_s, 1, 50, 1, doc.dFeNacional.ChaveDFe));
        no->AppendChild(std::move(g));
    } else if (doc.docFiscalOutro.cMunDocFiscal > 0) {
        Node g = CriarElemento(u"docFiscalOutro"_s);
        g->AppendChild(Campo(TVIVoTipoCampo::tcInt, u"cMunDocFiscal"_s, 7, 7, 1, doc.docFiscalOutro.cMunDocFiscal));
        g->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"nDocFiscal"_s, 1, 255, 1, doc.docFiscalOutro.nDocFiscal));
        g->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"xDocFiscal"_s, 1, 255, 1, doc.docFiscalOutro.xDocFiscal));
        no->AppendChild(std::move(g));
    } else if (!doc.docOutro.nDoc.isEmpty()) {
        Node g = CriarElemento(u"docOutro"_s);
        g->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"nDoc"_s, 1, 255, 1, doc.docOutro.nDoc));
        g->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"xDoc"_s, 1, 255, 1, doc.docOutro.xDoc));
        no->AppendChild(std::move(g));
    }
    // The name decides whether there is a supplier; one with a CNPJ and no name is not written.
    if (!doc.fornec.xNome.isEmpty()) {
        Node f = CriarElemento(u"fornec"_s);
        f->AppendChild(GerarIdentificacao(doc.fornec.CNPJCPF, doc.fornec.NIF, doc.fornec.cNaoNIF));
        f->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"xNome"_s, 1, 150, 1, doc.fornec.xNome));
        no->AppendChild(std::move(f));
    }
    no->AppendChild(Campo(TVIVoTipoCampo::tcDat, u"dtEmiDoc"_s, 10, 10, 1, doc.dtEmiDoc));
    no->AppendChild(Campo(TVIVoTipoCampo::tcDat, u"dtCompDoc"_s, 10, 10, 1, doc.dtCompDoc));
    no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"tpReeRepRes"_s, 2, 2, 1, tpReeRepResToStr(doc.tpReeRepRes)));
    no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"xTpReeRepRes"_s, 0, 150, 0, doc.xTpReeRepRes));
    // Decimal is not one of QVariant's built-in types, so it is wrapped with fromValue.
    no->AppendChild(Campo(TVIVoTipoCampo::tcDe2, u"vlrReeRepRes"_s, 1, 15, 1, QVariant::fromValue(doc.vlrReeRepRes)));
    return no;
}

// Builds the tax classification, followed by two optional groups that each need their data and
// their switch.
Node TNFSeWClass::GerargIBSCBS(const TgIBSCBS &g)
{
    Node no = CriarElemento(u"gIBSCBS"_s);
    no->AppendChild(Campo(TVIVoTipoCampo::tcStr, TagCST, 3, 3, NrOcorrCST, vx::dfe::CSTIBSCBSToStr(g.CST)));
    no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"cClassTrib"_s, 6, 6, 1, g.cClassTrib));
    no->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"cCredPres"_s, 2, 2, NrOcorrcCredPres,
                          vx::dfe::cCredPresToStr(g.cCredPres)));
    // The regular-taxation group hangs on its own CSTReg, not on the main CST; cClassTribReg
    // filled alone does not bring it out.
    if (g.gTribRegular.CSTReg != TCSTIBSCBS::cstNenhum && GerarTribRegular) {
        Node r = CriarElemento(u"gTribRegular"_s);
        r->AppendChild(Campo(TVIVoTipoCampo::tcStr, TagCSTReg, 3, 3, NrOcorrCSTReg,
                             vx::dfe::CSTIBSCBSToStr(g.gTribRegular.CSTReg)));
        r->AppendChild(Campo(TVIVoTipoCampo::tcStr, u"cClassTribReg"_s, 6, 6, 1, g.gTribRegular.cClassTribReg));
        no->AppendChild(std::move(r));
    }
    const Decimal zero;
    // One deferral rate above zero brings out the group with all three fields: 10 for the state
    // and 0 for the others still passes the two zeros to Campo.
    if ((g.gDif.pDifUF > zero || g.gDif.pDifMun > zero || g.gDif.pDifCBS > zero) && GerargDif) {
        Node d = CriarElemento(u"gDif"_s);
        d->AppendChild(Campo(TVIVoTipoCampo::tcDe2, u"pDifUF"_s, 1, 15, 1, QVariant::fromValue(g.gDif.pDifUF)));
        d->AppendChild(Campo(TVIVoTipoCampo::tcDe2, u"pDifMun"_s, 1, 15, 1, QVariant::fromValue(g.gDif.pDifMun)));
        d->AppendChild(Campo(TVIVoTipoCampo::tcDe2, u"pDifCBS"_s, 1, 15, 1, QVariant::fromValue(g.gDif.pDifCBS)));
        no->AppendChild(std::move(d));
    }
    return no;
}

// Tells whether the note holds IBS/CBS data; GerarIni uses it to decide on the group's sections.
// It looks at the recipient's name, the property's cCIB or postal codes, and the CST. Indicators
// such as finNFSe or indFinal are not looked at, so a note with nothing else set counts as having
// no group. A new optional part that should bring the group out by itself needs a test here.
bool TNFSeWClass::TemGrupoIBSCBSDPS(const TIBSCBSDPS &g)
{
    return !g.dest.xNome.isEmpty() || !g.imovel.cCIB.isEmpty() || !g.imovel.ender.CEP.isEmpty() ||
           !g.imovel.ender.endExt.cEndPost.isEmpty() || g.valores.trib.gIBSCBS.CST != vx::dfe::TCSTIBSCBS::cstNenhum;
}

} // namespace vx::nfse
