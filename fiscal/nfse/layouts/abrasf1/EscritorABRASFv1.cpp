/*
 * Writes a note as an ABRASF 1.0 RPS by walking the layout's table, so that cities differ in
 * settings and not in writing code. The constructor sets the defaults through Configuracao,
 * AplicarDeltas then lays a city's keys over them, and GerarXml builds the root and InfRps and
 * passes the latter to EscreverCampos. That method decides row by row whether an element is due,
 * gets its group and creates it with the base class's generators. EscreverGrupos reuses it with a
 * filter. Settings must be applied before writing, since they are read while the rows are walked.
 */
#include "fiscal/nfse/layouts/abrasf1/EscritorABRASFv1.h"

#include "core/util/TextFold.h"
#include "fiscal/nfse/core/GruposPorCaminho.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

#include "core/util/Error.h"

#include <QHash>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

TNFSeW_ABRASFv1::TNFSeW_ABRASFv1(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeWClass(provedor, nfse)
{
    // Virtual calls made in a constructor do not reach a derived class, so this sets the base
    // layout only. A city's writer has to run its own Configuracao from its own constructor.
    TNFSeW_ABRASFv1::Configuracao();
}

// The base runs first, so that the values set here win over it. Assigning a fresh
// TOcorrenciasABRASFv1 puts all the switches back to their defaults, which also drops what
// AplicarDeltas changed: deltas have to be applied after this, not before. Without an XmlRps
// message, NameSpaceRps keeps its value.
void TNFSeW_ABRASFv1::Configuracao()
{
    TNFSeWClass::Configuracao();
    static_cast<TOcorrenciasABRASFv1 &>(*this) = TOcorrenciasABRASFv1{};
    GerarTagTomadorMesmoVazia = false;
    // The issue date stays the base's date and time (19 characters).
    if (const TDocElement *rps = Provider().ConfigMsgDados.Mensagem(u"XmlRps"_s))
        NameSpaceRps = rps->xmlns;
}

namespace {

using O = TOcorrenciasABRASFv1;
#define VX_SWITCH(n) {QStringLiteral(#n), &O::n}
// Maps the text of a key to its switch. The key is the field's own name turned into text, so
// renaming a field also renames the key that city rows must use, and a switch left out here is
// refused by AplicarDeltas as unknown.
const std::pair<QString, int O::*> kSwitches[] = {
    VX_SWITCH(NrOcorrComplTomador), VX_SWITCH(NrOcorrOutrasRet), VX_SWITCH(NrOcorrAliquota),
    VX_SWITCH(NrOcorrBaseCalc), VX_SWITCH(NrOcorrDescIncond), VX_SWITCH(NrOcorrDescCond),
    VX_SWITCH(NrOcorrFoneTomador), VX_SWITCH(NrOcorrEmailTomador), VX_SWITCH(NrOcorrValLiq),
    VX_SWITCH(NrOcorrOptanteSN), VX_SWITCH(NrOcorrIncentCult), VX_SWITCH(NrOcorrCodigoCnae),
    VX_SWITCH(NrOcorrCodTribMun), VX_SWITCH(NrOcorrValorISSRetido_1), VX_SWITCH(NrOcorrValorISSRetido_2),
    VX_SWITCH(NrOcorrValorTotalRecebido), VX_SWITCH(NrOcorrInformacoesComplemetares),
    VX_SWITCH(NrOcorrInscEstTomador), VX_SWITCH(NrOcorrOutrasInformacoes), VX_SWITCH(NrOcorrNaturezaOperacao),
    VX_SWITCH(NrOcorrRegimeEspecialTributacao), VX_SWITCH(NrOcorrValorDeducoes),
    VX_SWITCH(NrOcorrRazaoSocialInterm), VX_SWITCH(NrOcorrRespRetencao), VX_SWITCH(NrOcorrMunIncid),
    VX_SWITCH(NrOcorrIdCidade), VX_SWITCH(NrOcorrCodigoPaisTomador), VX_SWITCH(NrOcorrStatus),
    VX_SWITCH(NrOcorrValorPis), VX_SWITCH(NrOcorrValorInss), VX_SWITCH(NrOcorrValorIr), VX_SWITCH(NrOcorrValorCsll),
    VX_SWITCH(NrOcorrValorIss), VX_SWITCH(NrOcorrValorCofins), VX_SWITCH(NrOcorrInscMunTomador),
};
#undef VX_SWITCH

} // namespace

void TNFSeW_ABRASFv1::AplicarDeltas(const QHash<QString, QString> &deltas)
{
    // The plain keys, then those a city parameter switches
    // ("Se.NaoDividir100.DivAliq100"), so the city's word is the last.
    QHash<QString, QString> simples, porParametro;
    // For "Se.NaoDividir100.DivAliq100" section 1 is the parameter, NaoDividir100, and everything
    // from section 2 on is the key, DivAliq100. If the city lacks the parameter the entry is
    // dropped, without its key being checked. QHash has no fixed order, so two active parameters
    // should not set the same key.
    for (auto it = deltas.cbegin(); it != deltas.cend(); ++it) {
        if (!it.key().startsWith(u"Se."_s))
            simples.insert(it.key(), it.value());
        else if (Provider().ConfigGeral().Params.TemParametro(it.key().section(u'.', 1, 1)))
            porParametro.insert(it.key().section(u'.', 2), it.value());
    }
    // Calls itself once for each set. The recursion ends because the plain set has no "Se." keys
    // and the other one has lost a prefix on each key.
    if (!porParametro.isEmpty()) {
        AplicarDeltas(simples);
        AplicarDeltas(porParametro);
        return;
    }
    for (auto it = simples.cbegin(); it != simples.cend(); ++it) {
        const QString &k = it.key(), &v = it.value();
        if (AplicarOcorrencia(static_cast<TOcorrenciasABRASFv1 &>(*this), kSwitches, k, v))
            continue;
        // Only the text "1" turns a flag on; anything else, "true" included, turns it off without
        // an error.
        if (k == u"DivAliq100"_s)
            DivAliq100 = v == u"1"_s;
        else if (k == u"GerarTagTomadorMesmoVazia"_s)
            GerarTagTomadorMesmoVazia = v == u"1"_s;
        else if (k == u"PrefixoPadrao"_s)
            PrefixoPadrao = v;
        else if (k == u"FormatoAliq"_s) {
            // The rate's decimal places, as the city's schema takes them.
            if (v == u"tcDe2"_s)
                FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe2;
            else if (v == u"tcDe4"_s)
                FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe4;
            else
                throw vx::Error(u"Formato da alíquota desconhecido: %1."_s.arg(v));
        }
        else if (k == u"FormatoItemListaServico"_s)
            FormatoItemListaServico = FormatoItemDoTexto(v);
        else
            throw vx::Error(u"Chave do escritor ABRASF 1.00 desconhecida: %1."_s.arg(k));
    }
}

bool TNFSeW_ABRASFv1::GerarXml()
{
    // Alerts and document of an earlier run are cleared first, so the same writer can generate
    // again.
    LimparAlertas();
    resetDocument();
    auto raiz = CriarElemento(u"Rps"_s, NameSpaceRps, NameSpaceRps.isEmpty() ? QString() : PrefixoPadrao);
    // The raw pointer is taken before the root is moved into the document, which owns it from then
    // on; `raiz` must not be used afterwards.
    TVIVoXmlNode *rps = raiz.get();
    Document().setRoot(std::move(raiz));

    // The writer works on its own copy of the note.
    if (FormatoDiscriminacao != TFormatoDiscriminacao::fdNenhum)
        NFSe.Servico = MontarDiscriminacao(NFSe.Servico);

    TVIVoXmlNode *inf = rps->AppendChild(CriarElemento(u"InfRps"_s));
    // Comes before the attribute below, which copies InfID.ID. A provider without an identifier
    // name gets no attribute.
    DefinirIDRps();
    const QString &identificador = Provider().ConfigGeral().Identificador;
    if (!identificador.isEmpty())
        inf->SetAttribute(identificador, NFSe.InfID.ID);
    EscreverCampos(*inf);
    return true;
}

// Compares only the first step of each path: "Tomador" also brings Tomador/Endereco and
// Tomador/Contato, while "Servico/Valores" would match nothing.
void TNFSeW_ABRASFv1::EscreverGrupos(TVIVoXmlNode &pai, const QStringList &grupos)
{
    EscreverCampos(pai, [&grupos](const TCampoABRASFv1 &c) { return grupos.contains(c.grupo.section(u'/', 0, 0)); });
}

void TNFSeW_ABRASFv1::EscreverCampos(TVIVoXmlNode &destino, const std::function<bool(const TCampoABRASFv1 &)> &filtro)
{
    TVIVoXmlNode *inf = &destino;
    QHash<QString, bool> presentes;
    for (const TGrupoABRASFv1 &g : GruposRpsABRASFv1())
        presentes.insert(g.caminho, g.presente(NFSe));

    // Filled by position, so the values must follow the member order of TContextoABRASFv1.
    TContextoABRASFv1 ctx{NFSe, Provider(), FormatoAliq, DivAliq100, FormatoItemListaServico, FormatoEmissao,
                          Opcoes().QuebraLinha, Provider().ConfigGeral().QuebradeLinha};
    GruposPorCaminho grupos(*inf, presentes, [this](TVIVoXmlNode &pai, const QString &parte) {
        return pai.AppendChild(CriarElemento(parte));
    });

    bool tomadorVisto = false;
    for (const TCampoABRASFv1 &c : CamposRpsABRASFv1()) {
        if (filtro && !filtro(c))
            continue;
        // Done at the first taker row, before its occurrence is checked, so the empty element
        // lands between Prestador and IntermediarioServico. A filter that refuses the taker's rows
        // also prevents it.
        if (!tomadorVisto && c.grupo.startsWith(u"Tomador"_s)) {
            tomadorVisto = true;
            if (!presentes.value(u"Tomador"_s) && GerarTagTomadorMesmoVazia)
                inf->AppendChild(CriarElemento(u"Tomador"_s));
        }
        // Rows that write nothing are left out before their group is asked for; otherwise a group
        // could be opened just for them. `quando` overrules the switch: a special regime of "none"
        // stays out even with an occurrence of 1.
        const int ocorrencia = c.ocorrenciaDoItem ? NrOcorrItemListaServico : c.Ocorrencia(*this);
        if (ocorrencia < 0 || (c.quando && !c.quando(NFSe)))
            continue;
        if (CodigoPaisDoTomadorOmitido(NFSe, c.grupo, c.tag, ocorrencia))
            continue;
        TVIVoXmlNode *pai = grupos.Grupo(c.grupo);
        if (!pai)
            continue;
        switch (c.forma) {
        case TCampoABRASFv1::Forma::Cnpj:
            pai->AppendChild(GerarCNPJ(c.valor(ctx).toString()));
            continue;
        case TCampoABRASFv1::Forma::CpfCnpj: {
            const QString doc = c.valor(ctx).toString();
            // The intermediary's group is written also without a number, so
            // the missing number is an alert.
            if (!doc.isEmpty() || c.grupo == u"IntermediarioServico"_s)
                pai->AppendChild(GerarCPFCNPJ(doc));
            continue;
        }
        default: break;
        }
        // The rate's format is separate because its scale changes: 2.5 percent divided by 100 is
        // 0.025, which two decimal places cannot hold.
        const TVIVoTipoCampo tipo = c.forma == TCampoABRASFv1::Forma::Aliquota  ? FormatoAliq
                                    : c.forma == TCampoABRASFv1::Forma::Emissao ? FormatoEmissao
                                                                                : c.tipo;
        pai->AppendChild(GerarCampo(tipo, c.id, c.tag, c.min, c.max, ocorrencia, c.valor(ctx), c.descricao));
    }
}

} // namespace vx::nfse
