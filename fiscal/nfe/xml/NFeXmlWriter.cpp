/*
 * Turns the TNFe model into the NF-e XML tree and gathers alerts about values that break the
 * layout. GerarXml drives the run: it settles version, times and access key in the model, builds
 * infNFe from the Gerar methods, then adds the QR code group, the signature and, for an authorised
 * document, the protocol. Each Gerar method shown builds one element and returns it to its caller,
 * which attaches it; some return null when there is nothing to write. An alert does not stop the
 * writing, it only makes GerarXml return false. The model is changed on the way, so it is not just
 * input.
 */
#include "fiscal/nfe/xml/NFeXmlWriter.h"

#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/dfe/codes/DocumentChecks.h"
#include "fiscal/dfe/FusoHorario.h"
#include "fiscal/dfe/xml/Signature.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/xml/NFeXmlWriter_p.h"
#include "fiscal/nfe/model/ProcNFe.h"

namespace vx::nfe {

using namespace Qt::StringLiterals;
using namespace escrita;

// The typed pointer is taken before the move because the unique_ptr is null afterwards. Ownership
// goes to setOpcoes, and m_opcoes remains a plain view of the same object, used here for the
// options the base type does not have.
TNFeXmlWriter::TNFeXmlWriter(TNFe &nfe) : m_nfe(nfe)
{
    auto opcoes = std::make_unique<TNFeXmlWriterOptions>();
    m_opcoes = opcoes.get();
    setOpcoes(std::move(opcoes));
}

// Works on the caller's options and keeps only a pointer to them in m_opcoes, just as m_nfe refers
// to the caller's model; both must outlive the writer.
TNFeXmlWriter::TNFeXmlWriter(TNFe &nfe, TNFeXmlWriterOptions &opcoes)
    : TVIVoXmlWriter(opcoes), m_nfe(nfe), m_opcoes(&opcoes)
{
}

TNFeXmlWriter::~TNFeXmlWriter() = default;

// Takes the digits out of the Id, so "NFe" followed by a 44-digit key becomes those 44 digits plus
// "-nfe.xml". The Id is rebuilt by GerarXml; before that call the name reflects whatever Id the
// model came with.
QString TNFeXmlWriter::ObterNomeArquivo() const { return digitsOf(m_nfe.infNFe.ID) + u"-nfe.xml"_s; }

namespace {
// Whether the text a field of this type is written as can only hold digits, a
// sign and the decimal separator: the text treatment (accent folding, blanks,
// line breaks) then leaves it as it is, and is not run for the numbers of
// every item.
bool textoNumerico(TVIVoTipoCampo tipo, QChar separador)
{
    using T = TVIVoTipoCampo;
    switch (tipo) {
    case T::tcInt:
    case T::tcInt64: return true;
    case T::tcDe1:
    case T::tcDe2:
    case T::tcDe3:
    case T::tcDe4:
    case T::tcDe5:
    case T::tcDe6:
    case T::tcDe7:
    case T::tcDe8:
    // A decimal field counts as plain only if its separator is printable ASCII other than a blank.
    // With a separator such as a no-break space the text treatment still has to run.
    case T::tcDe10: return separador.unicode() > 0x20 && separador.unicode() < 0x7f;
    default: return false;
    }
}

// A text of printable ASCII, without blanks at its ends or two in a row: the
// text treatment would give it back unchanged, so the codes, numbers and
// plain names of every item skip its accent folding and replacements.
bool textoSimples(const QVariant &v)
{
    // Anything that is not held as a QString is declared not simple, so it takes the slower but
    // complete path. The check also protects the cast below, which reads the variant's storage
    // directly.
    if (v.typeId() != QMetaType::QString)
        return false;
    const QString &s = *static_cast<const QString *>(v.constData());
    const qsizetype n = s.size();
    // utf16() ends in a null, so the look at the next character stays inside.
    const auto *d = reinterpret_cast<const char16_t *>(s.utf16());
    // The n > 0 test keeps d[n - 1] in range. An empty text passes through both checks and counts
    // as simple.
    if (n > 0 && (d[0] == u' ' || d[n - 1] == u' '))
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i];
        // "Rua A" passes; "Rua  A" fails on the double blank, and "São" fails because ã lies above
        // 0x7e. A false answer costs only time, while a wrong true would let untreated text into
        // the XML, so new conditions should err towards false.
        if (c < 0x20 || c > 0x7e || (c == u' ' && d[i + 1] == u' '))
            return false;
    }
    return true;
}

// Gives true when the text treatment is needed, the opposite sense of the two helpers. Text types
// are judged by their content, the rest by their type alone, so a type in neither list, such as a
// date, is treated.
bool tratarTexto(TVIVoTipoCampo tipo, const QVariant &v, QChar separador)
{
    using T = TVIVoTipoCampo;
    switch (tipo) {
    case T::tcStr:
    case T::tcStrOrig:
    case T::tcNumStr:
    case T::tcEsp: return !textoSimples(v);
    default: return !textoNumerico(tipo, separador);
    }
}
} // namespace

// The common way to add a field: GerarCampo of the base builds the node and this method attaches
// it to p. Going through here also decides whether the text treatment runs; callers that use
// GerarCampo directly must give that flag themselves.
void TNFeXmlWriter::campo(Node *p, T tipo, const QString &id, const QString &tag, int min, int max, int occ,
                          const QVariant &v, const QString &desc)
{
    p->AppendChild(GerarCampo(tipo, id, tag, min, max, occ, v, desc, tratarTexto(tipo, v, Opcoes().DecimalChar)));
}

// Rates change their format and their size limit together: four decimals go with 7, two with 5.
// GerarXml picks the four-decimal form before any group is built, so both members must be set
// before this is called.
void TNFeXmlWriter::taxa(Node *p, const QString &id, const QString &tag, int occ, const QVariant &v,
                         const QString &desc)
{
    campo(p, FormatoValor4ou2, id, tag, 1, FpUsar_tcDe4 ? 7 : 5, occ, v, desc);
}

void TNFeXmlWriter::alerta(const QString &id, const QString &tag, const QString &desc, const QString &msg)
{
    AdicionarAlerta(id, tag, desc, msg);
}

// Reached limits are fine, only going over them is reported: with a maximum of 990, 990 entries
// pass and 991 give an alert. Nothing is cut, the surplus entries stay in the XML.
void TNFeXmlWriter::limite(int count, int max, const QString &id, const QString &tag, const QString &desc)
{
    if (count > max)
        alerta(id, tag, desc, kMaximo() + QString::number(max));
}

QString TNFeXmlWriter::dataHoraUTC(const QDateTime &dt) const
{
    // A date-time read from a document keeps the offset it was written with;
    // the instants the system takes are told in the state's offset.
    return vx::dfe::FusoHorario::DataHoraNaUF(CUFtoUF(m_nfe.Ide.cUF), dt);
}

// Gives the municipality, code and UF to be written for an address, without touching the model.
// Callers should write the returned values and not their own, since the three are adjusted
// together.
TNFeXmlWriter::Localidade TNFeXmlWriter::NormalizarLocalidade(int cPais, const QString &uf, const QString &xMun,
                                                              int cMun) const
{
    Localidade r;
    // A country left at 0 is an address nobody filled abroad: it is Brazil.
    if (cPais == 1058 || cPais == 0)
        r = {uf, xMun, cMun};
    else
        r = {u"EX"_s, u"EXTERIOR"_s, 9999999};
    if (m_opcoes->NormatizarMunicipios) {
        // Fills the missing half of the pair: code 0 is looked up from name and UF, an empty name
        // from the code. The values for abroad match neither case, so they never reach the
        // municipality lookup.
        if (r.cMun == 0 && r.xMun != u"EXTERIOR")
            r.cMun = ObterCodigoMunicipio(r.xMun, r.UF, m_opcoes->PathArquivoMunicipios);
        else if (r.xMun.isEmpty() && r.cMun != 9999999) {
            // The caller's UF is dropped before r.UF goes into the lookup along with the code, so
            // after this branch the UF no longer comes from the address.
            r.UF.clear();
            r.xMun = ObterNomeMunicipioUF(r.cMun, r.UF, m_opcoes->PathArquivoMunicipios);
        }
    }
    return r;
}

namespace {
// Answers whether a tag is to be forced in the given environment. fgtNunca leaves the switch and
// shares the final false, and leaving out a default lets the compiler warn when a new option is
// added to the enum.
bool forcar(TForcarGeracaoTag f, TVIVoTipoAmbiente amb)
{
    switch (f) {
    case TForcarGeracaoTag::fgtSempre: return true;
    case TForcarGeracaoTag::fgtSomenteProducao: return amb == TVIVoTipoAmbiente::taProducao;
    case TForcarGeracaoTag::fgtSomenteHomologacao: return amb == TVIVoTipoAmbiente::taHomologacao;
    case TForcarGeracaoTag::fgtNunca: break;
    }
    return false;
}
} // namespace

bool TNFeXmlWriter::DeveForcarTagRejeicao938() const
{
    return forcar(m_opcoes->ForcarGerarTagRejeicao938, m_nfe.Ide.tpAmb);
}

// Unlike the 938 case, the option alone is not enough: the sale must also be to a final consumer.
bool TNFeXmlWriter::DeveForcarTagRejeicao906() const
{
    return m_nfe.Ide.indFinal == TpcnConsumidorFinal::cfConsumidorFinal &&
           forcar(m_opcoes->ForcarGerarTagRejeicao906, m_nfe.Ide.tpAmb);
}

// Returns true only if the run left no alert; the tree is built in either case. The order of the
// steps matters: times before the key, the key before infNFe, infNFe before the signature. It
// writes the version, the times, Id, cDV, cNF and the signature URI back into the model.
bool TNFeXmlWriter::GerarXml()
{
    // State of an earlier run must not leak into this one: the two group flags go back to false
    // and old alerts are dropped, since the return value depends on the alert list being empty.
    FpGerarGrupoIBSCBSTot = false;
    m_gerarISTot = false;
    LimparAlertas();

    // Only layout 4.00 is issued; a model that names no version is a 4.00
    // document, any other version is reported and written as 4.00.
    if (m_nfe.infNFe.Versao == 0)
        m_nfe.infNFe.Versao = 4.0;
    if (m_nfe.infNFe.Versao != 4.0)
        alerta(u"A02"_s, u"versao"_s, u"Versão do leiaute"_s,
               kInvalido() + u" ["_s + versaoTexto(m_nfe.infNFe.Versao) + u']');
    // Has to come before GerarInfNFe, because the rate fields read these formats while the groups
    // are being built.
    FpUsar_tcDe4 = true;
    FormatoValor4ou2 = T::tcDe4;
    FormatoValor10ou4 = T::tcDe10;

    TIde &ide = m_nfe.Ide;
    // The document's moments as it states them, in the state's offset: the
    // key's year and month, the QR code and the printouts then read the
    // same day and time as the authority, whatever the terminal's zone.
    const QString ufDoEmitente = CUFtoUF(ide.cUF);
    // A time of day alone (on the 1899-12-30 of "no date") is no instant.
    for (QDateTime *momento : {&ide.dEmi, &ide.dSaiEnt, &ide.hSaiEnt, &ide.dhCont})
        if (momento->date() > QDate(1899, 12, 30))
            *momento = vx::dfe::FusoHorario::NaUF(ufDoEmitente, *momento);
    // The key carries the CNPJ of the issuing office when the avulsa group has one, otherwise the
    // issuer's own number.
    QString cnpjCpf = m_nfe.Emit.CNPJCPF;
    if (!m_nfe.Avulsa.CNPJ.isEmpty())
        cnpjCpf = m_nfe.Avulsa.CNPJ;
    const int tpEmisNum = TpEmisToStr(ide.tpEmis).toInt();
    // Uses the issue date already moved to the state's offset. For a state at -03:00, 02:30 UTC on
    // 1 February is 23:30 on 31 January, so the key gets January, the month that dhEmi shows.
    FpChaveNFe = GerarChaveAcesso(ide.cUF, ide.dEmi.date(), cnpjCpf, ide.serie, ide.nNF, tpEmisNum, ide.cNF,
                                  ide.modelo, -1);
    m_nfe.infNFe.ID = u"NFe"_s + FpChaveNFe;
    // Check digit and numeric code are read back from the finished key, so the cDV and cNF that
    // GerarIde writes later cannot differ from the Id, even if the key generator chose the code
    // itself.
    ide.cDV = ExtrairDigitoChaveAcesso(m_nfe.infNFe.ID);
    ide.cNF = ExtrairCodigoChaveAcesso(m_nfe.infNFe.ID);

    resetDocument();
    const QString ns = QString::fromLatin1(NFeNamespace);
    NodePtr nfeRoot = Document().CreateElement(u"NFe"_s, ns);
    Node *nfeNode = nfeRoot.get();
    Node *raiz = nullptr;
    // A protocol number marks the document as authorised; it is then wrapped in nfeProc, and the
    // protocol is added at the end of this method.
    const bool processado = !m_nfe.procNFe.nProt.isEmpty();
    if (processado) {
        NodePtr proc = Document().CreateElement(u"nfeProc"_s, ns);
        proc->SetAttribute(u"versao"_s, versaoTexto(m_nfe.infNFe.Versao));
        // nfeRoot gives up ownership here, so nfeNode is taken again from AppendChild. It stays
        // valid when proc becomes the root. From then on raiz is nfeProc and nfeNode the NFe
        // inside it; without a protocol both point to the same node.
        nfeNode = proc->AppendChild(std::move(nfeRoot));
        Document().setRoot(std::move(proc));
    } else {
        Document().setRoot(std::move(nfeRoot));
    }
    raiz = Document().Root();

    // The schema wants infNFe, infNFeSupl and Signature in this order below NFe, so the three
    // appends must not be swapped.
    nfeNode->AppendChild(GerarInfNFe());

    if (!m_nfe.infNFeSupl.qrCode.isEmpty()) {
        QString qr = m_nfe.infNFeSupl.qrCode;
        // A QR text with "?p=" is written as it is. Any other form is put in CDATA marks, so that
        // an ampersand between parameters needs no escaping.
        if (!qr.contains(u"?p="))
            qr = u"<![CDATA["_s + qr + u"]]>"_s;
        Node *supl = nfeNode->AddChild(u"infNFeSupl"_s);
        // The QR-code text is a URL: the text treatment would fold it.
        supl->AppendChild(GerarCampo(T::tcStr, u"ZX02"_s, u"qrCode"_s, 60, 1000, 1, qr,
                                     u"Texto com o QR-Code impresso no DANFE NFC-e."_s, false));
        supl->AppendChild(GerarCampo(T::tcStr, u"ZX03"_s, u"urlChave"_s, 21, 85, 1, m_nfe.infNFeSupl.urlChave,
                                     u"URL de consulta por chave de acesso a ser impressa no DANFE NFC-e"_s, false));
        // A CDATA wrapper must become a CDATA section, not escaped text.
        if (Node *q = supl->Childrens().Find(u"qrCode"_s); q && qr.startsWith(u"<![CDATA[")) {
            supl->Childrens().Remove(q);
            NodePtr fresh = CriarElemento(u"qrCode"_s);
            fresh->setContent(qr);
            supl->InsertBefore(std::move(fresh), supl->Childrens().Items(0));
        }
    }

    const TSignature &s = m_nfe.signature;
    // A partly filled signature is neither complete nor empty. With a digest but no certificate
    // both flags are false, so the two conditional options write no signature group and only
    // taSempre does.
    const bool temValores = !s.DigestValue.isEmpty() && !s.SignatureValue.isEmpty() && !s.X509Certificate.isEmpty();
    const bool semValores = s.DigestValue.isEmpty() && s.SignatureValue.isEmpty() && s.X509Certificate.isEmpty();
    bool assinar = false;
    switch (m_opcoes->GerarTagAssinatura) {
    case TVIVoTagAssinatura::taSempre: assinar = true; break;
    case TVIVoTagAssinatura::taNunca: assinar = false; break;
    case TVIVoTagAssinatura::taSomenteSeAssinada: assinar = temValores; break;
    case TVIVoTagAssinatura::taSomenteParaNaoAssinada: assinar = semValores; break;
    }
    if (assinar) {
        // The reference has to name the Id attribute of infNFe, that is "#" plus "NFe" plus the
        // key, or the signature would point at nothing. It is built from the Id set earlier in
        // this run.
        m_nfe.signature.URI = u"#NFe"_s + digitsOf(m_nfe.infNFe.ID);
        nfeNode->AppendChild(GerarSignature(m_nfe.signature));
    }

    // Appended to raiz, which is nfeProc in this case, so protNFe becomes the sibling that follows
    // NFe.
    if (processado)
        raiz->AppendChild(GerarProtNFe());
    return ListaDeAlertas().isEmpty();
}

// Builds infNFe with its children in the sequence the schema lays down, so a new group has to be
// added at its exact place. DefinirNivel names the part being written, and alerts use it to say
// where they arose.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarInfNFe()
{
    DefinirNivel(u"infNFe"_s);
    NodePtr inf = CriarElemento(u"infNFe"_s);
    inf->SetAttribute(u"Id"_s, m_nfe.infNFe.ID);
    inf->SetAttribute(u"versao"_s, versaoTexto(m_nfe.infNFe.Versao));
    const TNFe &n = m_nfe;
    inf->AppendChild(GerarIde());
    inf->AppendChild(GerarEmit());
    if (!n.Avulsa.CNPJ.trimmed().isEmpty())
        inf->AppendChild(GerarAvulsa());
    // The recipient is optional only in model 65, the consumer note. There it is written if a
    // CNPJ/CPF, a foreign id or UF "EX" is given; a sale to an unnamed consumer has no dest at
    // all.
    if (!n.Dest.CNPJCPF.isEmpty() || !n.Dest.idEstrangeiro.isEmpty() || n.Dest.EnderDest.UF == u"EX" ||
        n.Ide.modelo != 65)
        inf->AppendChild(GerarDest());
    // The street decides whether a pickup or delivery place exists. An address that has other
    // fields but no xLgr is left out.
    if (!n.Retirada.xLgr.trimmed().isEmpty())
        inf->AppendChild(GerarLocal(true));
    if (!n.Entrega.xLgr.trimmed().isEmpty())
        inf->AppendChild(GerarLocal(false));
    for (int i = 0; i < n.autXML.Count(); ++i) {
        NodePtr a = CriarElemento(u"autXML"_s);
        a->AppendChild(GerarCNPJCPF(u"G51"_s, u"G52"_s, n.autXML.Items(i).CNPJCPF, true, true));
        inf->AppendChild(std::move(a));
    }
    limite(n.autXML.Count(), 10, u"G50"_s, u"autXML"_s, {});
    // An alert of an item says which item it is.
    for (int i = 0; i < n.Det.Count(); ++i) {
        // The alert names the item by its own nItem, while GerarDet gets the list position, which
        // starts at 0. The level is set back to infNFe after the loop so that later alerts are not
        // blamed on the last item.
        DefinirNivel(u"det nItem="_s + QString::number(n.Det.Items(i).Prod.nItem));
        inf->AppendChild(GerarDet(i));
    }
    DefinirNivel(u"infNFe"_s);
    limite(n.Det.Count(), 990, u"H02"_s, u"nItem"_s, u"Numero do item"_s);
    inf->AppendChild(GerarTotal());
    inf->AppendChild(GerarTransp());
    inf->AppendChild(GerarCobr());
    inf->AppendChild(GerarPag());
    inf->AppendChild(GerarInfIntermed());
    inf->AppendChild(GerarInfAdic());
    inf->AppendChild(GerarExporta());
    inf->AppendChild(GerarCompra());
    inf->AppendChild(GerarCana());
    inf->AppendChild(GerarInfRespTec());
    inf->AppendChild(GerarAgropecuario());
    return inf;
}

// Writes the identification group. Reads cDV, cNF and the version from the model, so it relies on
// GerarXml having settled them. Failed checks only add an alert, the value is written all the
// same.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarIde()
{
    TIde &ide = m_nfe.Ide;
    NodePtr node = CriarElemento(u"ide"_s);
    Node *p = node.get();
    campo(p, T::tcInt, u"B02"_s, u"cUF"_s, 2, 2, 1, ide.cUF, u"Código IBGE da UF"_s);
    if (!ValidarCodigoUF(ide.cUF))
        alerta(u"B02"_s, u"cUF"_s, u"Código IBGE da UF"_s, kInvalido());
    campo(p, T::tcInt, u"B03"_s, u"cNF"_s, 8, 8, 1, ide.cNF, u"Código do Documento Fiscal"_s);
    campo(p, T::tcStr, u"B04"_s, u"natOp"_s, 1, 60, 1, ide.natOp, u"Descrição da Natureza da Operação"_s);
    campo(p, T::tcInt, u"B06"_s, u"mod"_s, 2, 2, 1, ide.modelo, u"Modelo do Documento Fiscal"_s);
    campo(p, T::tcInt, u"B07"_s, u"serie"_s, 1, 3, 1, ide.serie, u"Série do Documento Fiscal"_s);
    campo(p, T::tcInt, u"B08"_s, u"nNF"_s, 1, 9, 1, ide.nNF, u"Numero do Documento Fiscal"_s);
    // The fixed size of 25 is the full form with offset: 10 characters for the date, a T, 8 for
    // the time and 6 for an offset such as -03:00.
    campo(p, T::tcStr, u"B09"_s, u"dhEmi"_s, 25, 25, 1, dataHoraUTC(ide.dEmi), u"Data de emissão"_s);
    // Only model 55 states when the goods leave or enter. Other models omit the tag even if the
    // model object holds a time.
    if (ide.modelo == 55 && ide.dSaiEnt.isValid())
        campo(p, T::tcStr, u"B10"_s, u"dhSaiEnt"_s, 25, 25, 0, dataHoraUTC(ide.dSaiEnt),
              u"Data de saída ou entrada da mercadoria/produto"_s);
    campo(p, T::tcDat, u"B09"_s, u"dPrevEntrega"_s, 10, 10, 0, ide.dPrevEntrega, u"Data de previsão de entrega"_s);
    campo(p, T::tcStr, u"B11"_s, u"tpNF"_s, 1, 1, 1, TipoNFeToStr(ide.tpNF), u"Tipo do Documento Fiscal"_s);
    campo(p, T::tcStr, u"B11a"_s, u"idDest"_s, 1, 1, 1, DestinoOperacaoToStr(ide.idDest), u"Destino da Operação"_s);
    campo(p, T::tcInt, u"B12"_s, u"cMunFG"_s, 7, 7, 1, ide.cMunFG, u"Código do Município FG"_s);
    if (!ValidarMunicipio(ide.cMunFG))
        alerta(u"B12"_s, u"cMunFG"_s, u"Código do Município FG"_s, kInvalido());
    // Zero means no separate municipality for IBS/CBS. Testing it first also keeps the validity
    // check from raising an alert for a field that was not filled.
    if (ide.cMunFGIBS > 0) {
        campo(p, T::tcInt, u"B12a"_s, u"cMunFGIBS"_s, 7, 7, 0, ide.cMunFGIBS,
              u"Código do Município de consumo, fato gerador do IBS / CBS"_s);
        if (!ValidarMunicipio(ide.cMunFGIBS))
            alerta(u"B12a"_s, u"cMunFGIBS"_s, u"Código do Município de consumo, fato gerador do IBS / CBS"_s,
                   kInvalido());
    }
    campo(p, T::tcStr, u"B21"_s, u"tpImp"_s, 1, 1, 1, TipoImpressaoToStr(ide.tpImp),
          u"Formato de Impressão do Documento Auxiliar"_s);
    campo(p, T::tcStr, u"B22"_s, u"tpEmis"_s, 1, 1, 1, TpEmisToStr(ide.tpEmis), u"Tipo de Emissão"_s);
    campo(p, T::tcInt, u"B23"_s, u"cDV"_s, 1, 1, 1, ide.cDV, u"Digito Verificador"_s);
    campo(p, T::tcStr, u"B24"_s, u"tpAmb"_s, 1, 1, 1, TpAmbToStr(ide.tpAmb), u"Identificação do Ambiente"_s);
    campo(p, T::tcStr, u"B25"_s, u"finNFe"_s, 1, 1, 1, FinNFeToStr(ide.finNFe), u"Finalidade de emissão da NFe"_s);
    // finNFe holds a single value, so at most one of the debit and credit types is written.
    if (ide.finNFe == TpcnFinalidadeNFe::fnDebito)
        campo(p, T::tcStr, u"B25a"_s, u"tpNFDebito"_s, 2, 2, 0, tpNFDebitoToStr(ide.tpNFDebito),
              u"Tipo de Nota de Débito"_s);
    if (ide.finNFe == TpcnFinalidadeNFe::fnCredito)
        campo(p, T::tcStr, u"B25b"_s, u"tpNFCredito"_s, 2, 2, 0, tpNFCreditoToStr(ide.tpNFCredito),
              u"Tipo de Nota de Crédito"_s);
    campo(p, T::tcStr, u"B25a"_s, u"indFinal"_s, 1, 1, 1, ConsumidorFinalToStr(ide.indFinal),
          u"Indicador de Operação com Consumidor Final"_s);
    campo(p, T::tcStr, u"B25b"_s, u"indPres"_s, 1, 1, 1, PresencaCompradorToStr(ide.indPres),
          u"Indicador de Presença do Consumidor Final"_s);
    campo(p, T::tcStr, u"B25b"_s, u"indIntermed"_s, 1, 1, 0, indIntermedToStr(ide.indIntermed),
          u"Indicador de Intermediador/marketplace"_s);
    campo(p, T::tcStr, u"B26"_s, u"procEmi"_s, 1, 1, 1, ProcessoEmissaoToStr(ide.procEmi),
          u"Processo de emissão do DF-e"_s);
    campo(p, T::tcStr, u"B27"_s, u"verProc"_s, 1, 20, 1, ide.verProc, u"Versão do processo de emissão"_s);
    // Time and reason of the contingency belong together. If just one of them is filled, both are
    // still passed on as required fields, so the missing one is not silently dropped.
    if (ide.dhCont.isValid() || !ide.xJust.isEmpty()) {
        campo(p, T::tcStr, u"B28"_s, u"dhCont"_s, 25, 25, 1, dataHoraUTC(ide.dhCont),
              u"Data e Hora da entrada em contingência"_s);
        campo(p, T::tcStr, u"B29"_s, u"xJust"_s, 1, 256, 1, ide.xJust, u"Justificativa da entrada em contingência"_s);
    }
    for (int i = 0; i < ide.NFref.Count(); ++i)
        p->AppendChild(GerarNFref(i));
    limite(ide.NFref.Count(), 999, u"B12a"_s, u"NFref"_s, u"Quantidade de Documento Fiscal"_s);
    // Both groups come back as null when they do not apply, and the result goes to AppendChild
    // without a test here.
    p->AppendChild(GerarGCompraGov());
    p->AppendChild(GerarGPagAntecipado());
    return node;
}

// Writes one referenced document. The blocks after the two NF-e keys are tested one by one, so an
// entry should have a single kind filled for NFref to hold a single reference.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarNFref(int i)
{
    const TNFrefCollectionItem &r = m_nfe.Ide.NFref.Items(i);
    NodePtr node = CriarElemento(u"NFref"_s);
    Node *p = node.get();
    const QString descChave = u"Chave de acesso das NF-e referenciadas"_s;
    // If both keys are filled, refNFe wins and refNFeSig is ignored. The check looks at the text
    // as given, while the field is written with the digits only.
    if (!r.refNFe.isEmpty()) {
        if (!ValidarChave(r.refNFe))
            alerta(u"B13"_s, u"refNFe"_s, descChave, kInvalido());
        campo(p, T::tcEsp, u"B13"_s, u"refNFe"_s, 44, 44, 1, digitsOf(r.refNFe), descChave);
    } else if (!r.refNFeSig.isEmpty()) {
        campo(p, T::tcEsp, u"B13"_s, u"refNFeSig"_s, 44, 44, 1, digitsOf(r.refNFeSig), descChave);
    }
    // The number serves as the sign that the group was filled: an nNF of 0 leaves out the whole
    // refNF, even if other members have values. refNFP follows the same rule.
    if (r.RefNF.nNF > 0) {
        Node *g = p->AppendChild(CriarElemento(u"refNF"_s));
        campo(g, T::tcInt, u"B15"_s, u"cUF"_s, 2, 2, 1, r.RefNF.cUF, u"Código IBGE da UF"_s);
        if (!ValidarCodigoUF(r.RefNF.cUF))
            alerta(u"B15"_s, u"cUF"_s, u"Código IBGE da UF"_s, kInvalido());
        campo(g, T::tcEsp, u"B16"_s, u"AAMM"_s, 4, 4, 1, r.RefNF.AAMM, u"Ano e Mês"_s);
        if (!ValidarAAMM(r.RefNF.AAMM))
            alerta(u"B16"_s, u"AAMM"_s, u"Ano e Mês"_s, u"Periodo inválido"_s);
        g->AppendChild(GerarCampoCNPJ(u"B17"_s, r.RefNF.CNPJ, 1058, true));
        campo(g, T::tcInt, u"B18"_s, u"mod"_s, 2, 2, 1, r.RefNF.modelo, u"Modelo do Documento Fiscal"_s);
        if (!ValidarModeloNFReferenciada(r.RefNF.modelo, m_nfe.infNFe.Versao))
            alerta(u"B18"_s, u"mod"_s, u"Modelo do Documento Fiscal"_s, u"Modelo de documento inválido"_s);
        campo(g, T::tcInt, u"B19"_s, u"serie"_s, 1, 3, 1, r.RefNF.serie, u"Série do Documento Fiscal"_s);
        campo(g, T::tcInt, u"B20"_s, u"nNF"_s, 1, 9, 1, r.RefNF.nNF, u"Numero do Documento Fiscal"_s);
    }
    if (r.RefNFP.nNF > 0) {
        Node *g = p->AppendChild(CriarElemento(u"refNFP"_s));
        campo(g, T::tcInt, u"B20b"_s, u"cUF"_s, 2, 2, 1, r.RefNFP.cUF, u"Código IBGE da UF"_s);
        if (!ValidarCodigoUF(r.RefNFP.cUF))
            alerta(u"B20b"_s, u"cUF"_s, u"Código IBGE da UF"_s, kInvalido());
        campo(g, T::tcEsp, u"B20c"_s, u"AAMM"_s, 4, 4, 1, r.RefNFP.AAMM, u"Ano e Mês"_s);
        if (!ValidarAAMM(r.RefNFP.AAMM))
            alerta(u"B20c"_s, u"AAMM"_s, u"Ano e Mês"_s, u"Periodo inválido"_s);
        g->AppendChild(GerarCNPJCPF(u"B20d"_s, u"B20e"_s, r.RefNFP.CNPJCPF, true, true));
        campo(g, T::tcStr, u"B20f"_s, u"IE"_s, 1, 14, 1, r.RefNFP.IE, u"Inscrição Estadual"_s);
        campo(g, T::tcInt, u"B20f"_s, u"mod"_s, 2, 2, 1, r.RefNFP.modelo, u"Modelo do Documento Fiscal"_s);
        campo(g, T::tcInt, u"B20g"_s, u"serie"_s, 1, 3, 1, r.RefNFP.serie, u"Série do Documento Fiscal"_s);
        campo(g, T::tcInt, u"B20h"_s, u"nNF"_s, 1, 9, 1, r.RefNFP.nNF, u"Numero do Documento Fiscal"_s);
    }
    if (!r.refCTe.isEmpty()) {
        if (!ValidarChave(r.refCTe))
            alerta(u"B20i"_s, u"refCTe"_s, u"Chave de acesso do CT-e referenciado"_s, kInvalido());
        campo(p, T::tcEsp, u"B20i"_s, u"refCTe"_s, 44, 44, 1, digitsOf(r.refCTe),
              u"Chave de acesso do CT-e referenciado"_s);
    }
    // nCOO is held as text, so presence is tested by emptiness and not by a number above zero as
    // in the groups before.
    if (!r.RefECF.nCOO.isEmpty()) {
        Node *g = p->AppendChild(CriarElemento(u"refECF"_s));
        campo(g, T::tcStr, u"B20k"_s, u"mod"_s, 2, 2, 1, ECFModRefToStr(r.RefECF.modelo),
              u"Modelo do Documento Fiscal"_s);
        campo(g, T::tcInt, u"B20l"_s, u"nECF"_s, 3, 3, 1, r.RefECF.nECF, u"Número de ordem seqüencial do ECF"_s);
        campo(g, T::tcInt, u"B20m"_s, u"nCOO"_s, 6, 6, 1, r.RefECF.nCOO,
              u"Número do Contador de Ordem de Operação - COO"_s);
    }
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarGCompraGov()
{
    const TgCompraGov &g = m_nfe.Ide.gCompraGov;
    // Both the kind of entity and the kind of operation are needed; if either is unset the group
    // is left out as a whole, and a reduction rate given alone is not written.
    if (g.tpEnteGov == TtpEnteGov::tcgNenhum || g.tpOperGov == TtpOperGov::togNenhum)
        return nullptr;
    NodePtr node = CriarElemento(u"gCompraGov"_s);
    campo(node.get(), T::tcStr, u"B32"_s, u"tpEnteGov"_s, 1, 1, 1, tpEnteGovToStr(g.tpEnteGov),
          u"Tipo de Ente governamental"_s);
    campo(node.get(), T::tcDe4, u"B33"_s, u"pRedutor"_s, 1, 7, 1, dv(g.pRedutor),
          u"Percentual de redução de aliquota em compra governamental"_s);
    campo(node.get(), T::tcStr, u"B34"_s, u"tpOperGov"_s, 1, 1, 1, tpOperGovToStr(g.tpOperGov),
          u"Tipo de Operação com o ente governamental"_s);
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarGPagAntecipado()
{
    const auto &refs = m_nfe.Ide.gPagAntecipado;
    const QString desc = u"Chave de acesso das NF-e referenciadas"_s;
    // The alert comes from the 100th reference on, which is the same as a limit of 99. The loop
    // below still writes them all.
    if (refs.Count() >= 100)
        alerta(u"BB02"_s, u"refNFe"_s, desc, kMaximo() + u"99"_s);
    if (refs.Count() == 0)
        return nullptr;
    NodePtr node = CriarElemento(u"gPagAntecipado"_s);
    for (int i = 0; i < refs.Count(); ++i)
        campo(node.get(), T::tcStr, u"BB02"_s, u"refNFe"_s, 44, 44, 1, refs.Items(i).refNFe, desc);
    return node;
}

namespace {
// Keeps the word ISENTO, which would lose all its letters in digitsOf, and strips the punctuation
// of any other registration: "123.456-7" becomes "1234567". The match is exact, so "isento" is not
// recognised.
QString ieTexto(const QString &ie) { return ie == u"ISENTO" ? ie : digitsOf(ie); }
} // namespace

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarEmit()
{
    const TEmit &e = m_nfe.Emit;
    NodePtr node = CriarElemento(u"emit"_s);
    Node *p = node.get();
    p->AppendChild(GerarCNPJCPF(u"C02"_s, u"C02a"_s, e.CNPJCPF, true, true));
    campo(p, T::tcStr, u"C03"_s, u"xNome"_s, 2, 60, 1, e.xNome, u"Razão social ou Nome"_s);
    campo(p, T::tcStr, u"C04"_s, u"xFant"_s, 1, 60, 0, e.xFant, u"Nome fantasia"_s);

    const TenderEmit &a = e.EnderEmit;
    Node *end = p->AppendChild(CriarElemento(u"enderEmit"_s));
    // Passing 1058 as the country fixes the issuer in Brazil, so the values for abroad cannot
    // appear here. The fields below take cMun, xMun and UF from loc, which may have been completed
    // from the municipality table.
    const Localidade loc = NormalizarLocalidade(1058, a.UF, a.xMun, a.cMun);
    campo(end, T::tcStr, u"C06"_s, u"xLgr"_s, 2, 60, 1, a.xLgr, u"Logradouro"_s);
    campo(end, T::tcStr, u"C07"_s, u"nro"_s, 1, 60, 1, AjustarNumeroEndereco(m_opcoes->AjustarTagNro, a.nro),
          u"Número do Logradouro"_s);
    campo(end, T::tcStr, u"C08"_s, u"xCpl"_s, 1, 60, 0, a.xCpl, u"Complemento"_s);
    campo(end, T::tcStr, u"C09"_s, u"xBairro"_s, 2, 60, 1, a.xBairro, u"Bairro"_s);
    campo(end, T::tcInt, u"C10"_s, u"cMun"_s, 1, 7, 1, loc.cMun, u"Código IBGE do município"_s);
    if (!ValidarMunicipio(loc.cMun))
        alerta(u"C10"_s, u"cMun"_s, u"Código IBGE do município"_s, kInvalido());
    campo(end, T::tcStr, u"C11"_s, u"xMun"_s, 2, 60, 1, loc.xMun, u"Nome do município"_s);
    campo(end, T::tcStr, u"C12"_s, u"UF"_s, 2, 2, 1, loc.UF, u"Sigla da UF"_s);
    if (!ValidarUF(loc.UF))
        alerta(u"C12"_s, u"UF"_s, u"Sigla da UF"_s, kInvalido());
    campo(end, T::tcInt, u"C13"_s, u"CEP"_s, 8, 8, 1, a.CEP, u"CEP"_s);
    campo(end, T::tcInt, u"C14"_s, u"cPais"_s, 4, 4, 0, 1058, u"Código do País"_s);
    campo(end, T::tcStr, u"C15"_s, u"xPais"_s, 1, 60, 0, a.xPais, u"Nome do País"_s);
    campo(end, T::tcStr, u"C16"_s, u"fone"_s, 6, 14, 0, digitsOf(a.fone), u"Telefone"_s);

    campo(p, T::tcStr, u"C17"_s, u"IE"_s, 0, 14, 1, ieTexto(e.IE), u"Inscrição Estadual"_s);
    // The registration check is optional and is skipped for notes the tax office issues itself.
    // When it runs, a missing IE and a malformed one give different alerts.
    if (m_opcoes->ValidarInscricoes && m_nfe.Ide.procEmi != TVIVoProcessoEmissao::peAvulsaFisco) {
        if (e.IE.isEmpty())
            alerta(u"C17"_s, u"IE"_s, u"Inscrição Estadual"_s, kNenhum());
        else {
            const int cUF = m_nfe.Ide.cUF;
            // Codes 90 and 91 are checked by the rules of DF; for any other code the UF that it
            // belongs to is used.
            const QString uf = (cUF == 90 || cUF == 91) ? u"DF"_s : CUFtoUF(cUF);
            if (!ValidarIE(e.IE, uf))
                alerta(u"C17"_s, u"IE"_s, u"Inscrição Estadual"_s, kInvalido());
        }
    }
    campo(p, T::tcStr, u"C18"_s, u"IEST"_s, 2, 14, 0, e.IEST, u"Inscrição Estadual do Substituto tributário"_s);
    campo(p, T::tcStr, u"C19"_s, u"IM"_s, 1, 15, 0, e.IM, u"Inscrição Municipal"_s);
    // CNAE is tied to the municipal registration: without IM it is left out, even when the model
    // has one.
    if (!e.IM.isEmpty())
        campo(p, T::tcStr, u"C20"_s, u"CNAE"_s, 7, 7, 0, e.CNAE, u"Classificação Nacional de Atividades Econômicas"_s);
    campo(p, T::tcStr, u"C21"_s, u"CRT"_s, 1, 1, 1, CRTToStr(e.CRT), u"Código de Regime Tributário"_s);
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarAvulsa()
{
    const TAvulsa &a = m_nfe.Avulsa;
    NodePtr node = CriarElemento(u"avulsa"_s);
    Node *p = node.get();
    campo(p, T::tcStr, u"D02"_s, u"CNPJ"_s, 14, 14, 1, a.CNPJ, u"CNPJ(MF)"_s);
    campo(p, T::tcStr, u"D03"_s, u"xOrgao"_s, 1, 60, 1, a.xOrgao, u"Orgão emitente"_s);
    campo(p, T::tcStr, u"D04"_s, u"matr"_s, 1, 60, 1, a.matr, u"Matrícula do agente"_s);
    campo(p, T::tcStr, u"D05"_s, u"xAgente"_s, 1, 60, 1, a.xAgente, u"Nome do agente"_s);
    campo(p, T::tcStr, u"D06"_s, u"fone"_s, 6, 14, 0, digitsOf(a.fone), u"Telefone"_s);
    campo(p, T::tcStr, u"D07"_s, u"UF"_s, 2, 2, 1, a.UF, u"Sigla da UF"_s);
    if (!ValidarUF(a.UF))
        alerta(u"D07"_s, u"UF"_s, u"Sigla da UF"_s, kInvalido());
    // The collection document is optional: number, dates and amount are passed with occurrence 0,
    // while the issuing office repEmi stays required.
    campo(p, T::tcStr, u"D08"_s, u"nDAR"_s, 1, 60, 0, a.nDAR, u"Número do Documento Arrecadação de Receita"_s);
    campo(p, T::tcDat, u"D09"_s, u"dEmi"_s, 10, 10, 0, a.dEmi, u"Data de emissão"_s);
    campo(p, T::tcDe2, u"D10"_s, u"vDAR"_s, 1, 15, 0, cv(a.vDAR),
          u"Valor total constante no Documento de arrecadação de Receita"_s);
    campo(p, T::tcStr, u"D11"_s, u"repEmi"_s, 1, 60, 1, a.repEmi, u"Repartição Fiscal emitente"_s);
    campo(p, T::tcDat, u"D12"_s, u"dPag"_s, 10, 10, 0, a.dPag, u"Data de pagamento do Documento de Arrecadação"_s);
    return node;
}

// Writes the recipient, with stricter rules for model 55 than for the consumer note: name and
// address are then required. It takes the model by non-const reference because it may replace the
// name.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarDest()
{
    TDest &d = m_nfe.Dest;
    const bool nfe55 = m_nfe.Ide.modelo == 55;
    NodePtr node = CriarElemento(u"dest"_s);
    Node *p = node.get();
    const TEnderDest &a = d.EnderDest;
    // A recipient counts as foreign by an id or by a country other than 0 and 1058. The minimum
    // size of 0 allows the tag to be empty for a foreigner without a document.
    if (!d.idEstrangeiro.isEmpty() || (a.cPais != 0 && a.cPais != 1058))
        campo(p, T::tcStr, u"E03a"_s, u"idEstrangeiro"_s, 0, 20, 1, d.idEstrangeiro,
              u"Documento de Identificação do Estrangeiro"_s);
    else
        p->AppendChild(GerarCNPJCPF(u"E02"_s, u"E03"_s, d.CNPJCPF, nfe55, true));
    if (m_nfe.Ide.tpAmb == TVIVoTipoAmbiente::taHomologacao)
        d.xNome = u"NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"_s;
    campo(p, T::tcStr, u"E04"_s, u"xNome"_s, 2, 60, nfe55 ? 1 : 0, d.xNome, u"Razão social ou Nome"_s);

    // Remembers the UF as it was written, for the registration check further down. It stays empty
    // when no address is written.
    QString ufEscrita;
    if (nfe55 || !a.xLgr.isEmpty()) {
        Node *end = p->AppendChild(CriarElemento(u"enderDest"_s));
        const Localidade loc = NormalizarLocalidade(a.cPais, a.UF, a.xMun, a.cMun);
        ufEscrita = loc.UF;
        campo(end, T::tcStr, u"E06"_s, u"xLgr"_s, 2, 60, 1, a.xLgr, u"Logradouro"_s);
        campo(end, T::tcStr, u"E07"_s, u"nro"_s, 1, 60, 1, AjustarNumeroEndereco(m_opcoes->AjustarTagNro, a.nro),
              u"Número do Logradouro"_s);
        campo(end, T::tcStr, u"E08"_s, u"xCpl"_s, 1, 60, 0, a.xCpl, u"Complemento"_s);
        campo(end, T::tcStr, u"E09"_s, u"xBairro"_s, 1, 60, 1, a.xBairro, u"Bairro"_s);
        campo(end, T::tcInt, u"E10"_s, u"cMun"_s, 1, 7, 1, loc.cMun, u"Código IBGE do município"_s);
        if (!ValidarMunicipio(loc.cMun))
            alerta(u"E10"_s, u"cMun"_s, u"Código IBGE do município"_s, kInvalido());
        campo(end, T::tcStr, u"E11"_s, u"xMun"_s, 2, 60, 1, loc.xMun, u"Nome do município"_s);
        campo(end, T::tcStr, u"E12"_s, u"UF"_s, 2, 2, 1, loc.UF, u"Sigla da UF"_s);
        if (!ValidarUF(loc.UF))
            alerta(u"E12"_s, u"UF"_s, u"Sigla da UF"_s, kInvalido());
        campo(end, T::tcInt, u"E13"_s, u"CEP"_s, 8, 8, 0, a.CEP, u"CEP"_s);
        campo(end, T::tcInt, u"E14"_s, u"cPais"_s, 2, 4, 0, a.cPais, u"Código do País"_s);
        // A negative result means the country code is unknown. Zero is let through because it
        // stands for Brazil left unfilled, as in NormalizarLocalidade.
        if (a.cPais != 0 && ValidarCodigoPais(a.cPais) < 0)
            alerta(u"E14"_s, u"cPais"_s, u"Código do País"_s, kInvalido());
        campo(end, T::tcStr, u"E15"_s, u"xPais"_s, 2, 60, 0, a.xPais, u"Nome do País"_s);
        campo(end, T::tcStr, u"E16"_s, u"fone"_s, 6, 14, 0, digitsOf(a.fone), u"Telefone"_s);
    }
    campo(p, T::tcStr, u"E16a"_s, u"indIEDest"_s, 1, 1, 1, IndicadorIEDestinatarioToStr(d.indIEDest),
          u"Indicador da IE do Destinatário"_s);
    if (d.indIEDest != TindIEDest::inIsento && !d.IE.isEmpty()) {
        const QString texto = ieTexto(d.IE);
        // In a consumer note a registration that has no digits left, such as "-", is dropped. In
        // other models the IE tag is still requested, with a minimum size of 0.
        if (!(texto.trimmed().isEmpty() && m_nfe.Ide.modelo == 65))
            campo(p, T::tcStr, u"E17"_s, u"IE"_s, 0, 14, 1, texto, u"Inscrição Estadual"_s);
        // Compares with the UF that went into the XML, which can differ from the one in the model
        // after the municipality lookup.
        if (m_opcoes->ValidarInscricoes && d.IE != u"ISENTO" && !ValidarIE(d.IE, ufEscrita))
            alerta(u"E17"_s, u"IE"_s, u"Inscrição Estadual"_s, kInvalido());
    }
    // A non-taxpayer carries no state registration: the schema rejects the pair.
    if (d.indIEDest == TindIEDest::inNaoContribuinte && !d.IE.isEmpty() && d.IE != u"ISENTO")
        alerta(u"E17"_s, u"IE"_s, u"Inscrição Estadual"_s, u"Não contribuinte não tem Inscrição Estadual"_s);
    campo(p, T::tcStr, u"E18"_s, u"ISUF"_s, 8, 9, 0, d.ISUF, u"Inscrição na SUFRAMA"_s);
    if (m_opcoes->ValidarInscricoes && !d.ISUF.isEmpty() && !ValidarISUF(d.ISUF))
        alerta(u"E18"_s, u"ISUF"_s, u"Inscrição na SUFRAMA"_s, kInvalido());
    campo(p, T::tcStr, u"E18a"_s, u"IM"_s, 1, 15, 0, d.IM, u"Inscrição Municipal"_s);
    campo(p, T::tcStr, u"E19"_s, u"email"_s, 1, 60, 0, d.Email, u"Endereço de E-mail"_s);
    return node;
}

// Serves pickup and delivery, which have the same fields. The flag picks the model object, the
// element name and the letter in front of the field ids.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarLocal(bool retirada)
{
    // The cast gives both branches the type TLocal, so that l can be bound to the object in the
    // model whichever branch is taken.
    const TLocal &l = retirada ? static_cast<const TLocal &>(m_nfe.Retirada) : m_nfe.Entrega;
    const QString k = retirada ? u"F"_s : u"G"_s;
    // Puts the group letter before the number: id(u"07") gives F07 for pickup and G07 for
    // delivery, so an alert points to the right group.
    auto id = [&](const char16_t *n) { return k + QString::fromUtf16(n); };
    NodePtr node = CriarElemento(retirada ? u"retirada"_s : u"entrega"_s);
    Node *p = node.get();
    // Only the identification is conditional here; the caller has already made sure that there is
    // a street.
    if (!l.CNPJCPF.isEmpty())
        p->AppendChild(GerarCNPJCPF(id(u"02"), id(u"02a"), l.CNPJCPF, true, false));
    campo(p, T::tcStr, id(u"02b"), u"xNome"_s, 2, 60, 0, l.xNome, u"Razão social ou Nome"_s);
    const Localidade loc = NormalizarLocalidade(l.cPais, l.UF, l.xMun, l.cMun);
    campo(p, T::tcStr, id(u"03"), u"xLgr"_s, 2, 60, 1, l.xLgr, u"Logradouro"_s);
    campo(p, T::tcStr, id(u"04"), u"nro"_s, 1, 60, 1, AjustarNumeroEndereco(m_opcoes->AjustarTagNro, l.nro),
          u"Número do Logradouro"_s);
    campo(p, T::tcStr, id(u"05"), u"xCpl"_s, 1, 60, 0, l.xCpl, u"Complemento"_s);
    campo(p, T::tcStr, id(u"06"), u"xBairro"_s, 1, 60, 1, l.xBairro, u"Bairro"_s);
    campo(p, T::tcInt, id(u"07"), u"cMun"_s, 1, 7, 1, loc.cMun, u"Código IBGE do município"_s);
    if (!ValidarMunicipio(retirada ? loc.cMun : l.cMun))
        alerta(id(u"07"), u"cMun"_s, u"Código IBGE do município"_s, kInvalido());
    campo(p, T::tcStr, id(u"08"), u"xMun"_s, 2, 60, 1, loc.xMun, u"Nome do município"_s);
    campo(p, T::tcStr, id(u"09"), u"UF"_s, 2, 2, 1, loc.UF, u"Sigla da UF"_s);
    if (!ValidarUF(retirada ? loc.UF : l.UF))
        alerta(id(u"09"), u"UF"_s, u"Sigla da UF"_s, kInvalido());
    campo(p, T::tcInt, id(u"10"), u"CEP"_s, 8, 8, 0, l.CEP, u"CEP"_s);
    campo(p, T::tcInt, id(u"11"), u"cPais"_s, 2, 4, 0, l.cPais, u"Código do País"_s);
    if (l.cPais != 0 && ValidarCodigoPais(l.cPais) < 0)
        alerta(id(u"11"), u"cPais"_s, u"Código do País"_s, kInvalido());
    campo(p, T::tcStr, id(u"12"), u"xPais"_s, 2, 60, 0, l.xPais, u"Nome do País"_s);
    campo(p, T::tcStr, id(u"13"), u"fone"_s, 6, 14, 0, digitsOf(l.fone), u"Telefone"_s);
    campo(p, T::tcStr, id(u"14"), u"email"_s, 1, 60, 0, l.Email, u"Endereço de E-mail"_s);
    campo(p, T::tcStr, id(u"15"), u"IE"_s, 2, 14, 0, digitsOf(l.IE), u"Inscrição Estadual"_s);
    return node;
}

// Writes either the pesticide prescriptions or the transit guide. Prescriptions come first and
// return at once, so a guide filled in the same model is not written. With neither, the result is
// null.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarAgropecuario()
{
    const Tagropecuario &a = m_nfe.agropecuario;
    if (a.defensivo.Count() > 0) {
        NodePtr node = CriarElemento(u"agropecuario"_s);
        for (int i = 0; i < a.defensivo.Count(); ++i) {
            Node *d = node->AppendChild(CriarElemento(u"defensivo"_s));
            campo(d, T::tcStr, u"ZF03"_s, u"nReceituario"_s, 1, 30, 1, a.defensivo.Items(i).nReceituario);
            campo(d, T::tcStr, u"ZF03a"_s, u"CPFRespTec"_s, 1, 11, 1, a.defensivo.Items(i).CPFRespTec);
        }
        // Checked after the loop, so a 21st prescription raises an alert but is written too.
        limite(a.defensivo.Count(), 20, u"ZF02"_s, u"defensivo"_s, {});
        return node;
    }
    // The guide type is the sign that a guide exists; number, series and UF without a type do not
    // produce the group.
    if (a.guiaTransito.tpGuia == TtpGuia::tpgNenhum)
        return nullptr;
    NodePtr node = CriarElemento(u"agropecuario"_s);
    Node *g = node->AppendChild(CriarElemento(u"guiaTransito"_s));
    campo(g, T::tcStr, u"ZF06"_s, u"tpGuia"_s, 0, 1, 1, tpGuiaToStr(a.guiaTransito.tpGuia));
    campo(g, T::tcStr, u"ZF05"_s, u"UFGuia"_s, 0, 2, 1, a.guiaTransito.UFGuia);
    campo(g, T::tcStr, u"ZF07"_s, u"serieGuia"_s, 1, 9, 0, a.guiaTransito.serieGuia);
    campo(g, T::tcInt, u"ZF08"_s, u"nGuia"_s, 1, 9, 1, a.guiaTransito.nGuia);
    return node;
}

} // namespace vx::nfe
