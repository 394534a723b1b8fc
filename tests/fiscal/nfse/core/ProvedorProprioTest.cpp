// The own-layout provider base through a member of its own: batch checks,
// generation, signing, namespaces, substitution, the sub-queries and the
// steps it does not offer.
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ProvedorProprio.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

// A system of its own: the RPS is a small element of its namespace, the
// batch wraps the prepared texts as they come.
class MembroProprio : public TVIVoNFSeProviderProprio
{
public:
    // Linha() is dereferenced here, so the configuration must already hold a provider line when
    // the factory builds this member.
    MembroProprio(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s, const vx::IniFile &d)
        : TVIVoNFSeProviderProprio(*c.Geral().Linha(), c, s, d)
    {
    }
    // Has to agree with InfElemento in the definition, because that is the element to be signed. A
    // test changes it to make the signing fail.
    QString infElemento = u"InfRps"_s;
    // The systems without ids write their RPS without the attribute.
    bool comId = true;
    // Copies of the parameters the base handed to the builders below. An empty vector proves that
    // the base stopped before building, and a size of 1 that it built once.
    std::vector<TNFSeParamsResponse> lotes, substituicoes;
    std::vector<TMetodo> faixas;
    // Runs the base's preparation on a response the test owns, so its errors can be read without
    // going through the component.
    void substituir(TNFSeSubstituiNFSeResponse &r) { PrepararSubstituiNFSe(r); }

protected:
    // The text is awkward on purpose: it carries an XML declaration, its own xmlns, a CRLF and a
    // lone CR, which the base has to deal with before the RPS goes into a batch.
    bool EscreverRps(const TNFSe &n, QString &xml, QStringList &) override
    {
        // All three arguments go into a single arg() call, so a "%" in one value is not taken as a
        // place marker for the next. Number 1 gives <InfRps Id="R1"><Numero>1</Numero>, or a bare
        // <InfRps> when comId is false.
        xml = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Rps xmlns=\"urn:proprio\"><%1%3><Numero>%2</Numero>"
              u"<Obs>linha 1\r\nlinha 2\rlinha 3</Obs></%1></Rps>"_s.arg(infElemento, n.IdentificacaoRps.Numero,
                                                                     comId ? u" Id=\"R%1\""_s.arg(n.IdentificacaoRps.Numero)
                                                                           : QString());
        return true;
    }
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &p) override
    {
        lotes.push_back(p);
        // NameSpace, IdAttr and Versao each bring their own leading space, so they are joined with
        // none between them. With prefix "P:" the element opens as <P:Lote and closes as
        // </P:Lote>.
        r.ArquivoEnvio = u"<%1Lote%2%3%4>%5</%1Lote>"_s.arg(p.Prefixo, p.NameSpace, p.IdAttr, p.Versao, p.Xml);
    }
    void GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse &, const TNFSeParamsResponse &p) override
    {
        substituicoes.push_back(p);
    }
    void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) override
    {
        // Keeps which method was routed here, then leaves T001 in the response so that a test can
        // tell this step from the base's own "not implemented" errors.
        faixas.push_back(r.Metodo);
        r.Erro(u"T001"_s, u"parada do teste"_s);
    }
};

// Returns the provider definition as INI text. Each line of extra reads Section/Key=Value and is
// laid over the defaults; an empty extra leaves them as they are.
QString definicao(const QString &extra)
{
    QString d = uR"([Geral]
Identificador=Id
Validar=0
AtribVerLote=versao
VersaoDados=1.00
[Assinar]
IncluirURI=1
[XmlRps]
xmlns=urn:proprio
DocElemento=Rps
InfElemento=InfRps
[Recepcionar]
xmlns=urn:lote
DocElemento=EnviarLote
[RecepcionarSincrono]
xmlns=urn:lote
DocElemento=EnviarLoteSincrono
[GerarNFSe]
xmlns=urn:lote
DocElemento=GerarNota
[ConsultarSituacao]
[ConsultarLote]
[ConsultarNFSeRps]
[ConsultarSeqRps]
[ConsultarNFSe]
[ConsultarNFSePorFaixa]
[EnviarEvento]
)"_s;
    // The text is parsed first so that an extra replaces a key instead of repeating it:
    // "Assinar/IncluirURI=0" splits into section Assinar, key IncluirURI and value 0, over the 1
    // above. The value is all that follows the first "=", so it may hold further "=" or "/" signs.
    vx::IniFile ini = vx::IniFile::fromText(d);
    for (const QString &linha : extra.split(u'\n', Qt::SkipEmptyParts))
        ini.setValue(linha.section(u'/', 0, 0), linha.section(u'/', 1).section(u'=', 0, 0), linha.section(u'=', 1));
    return ini.toText();
}

// One complete component with MembroProprio as its provider. The order of the fields matters: nfse
// is built from ssl, and both are created after the scoped home and destroyed before it.
struct Proprio
{
    vx::test::ScopedHome home;
    vx::dfe::TDFeSSL ssl;
    TVIVoNFSeX nfse{ssl};

    explicit Proprio(const QString &extra = {})
    {
        // Built once and shared by every fixture in the run. The added line names the class
        // MembroProprioDeTeste, which must be spelled exactly as in the factory registration
        // below.
        static const RegistroDeProvedores registro =
            RegistroDeProvedores::DoTexto(vx::test::MembroDeTesteNFSe::SistemaDeTeste() + u";2.03;*;MembroProprioDeTeste;proprio;\n"_s);
        // The service address points at this machine, so a send that does start is expected to end
        // in a connection error, which codigosDe leaves out.
        vx::test::MembroDeTesteNFSe::PrepararNaCidadeDeTeste(nfse.Configuracoes(), ssl, u"https://127.0.0.1:9/nfse"_s);
        FabricaDeProvedores::Registrar(u"MembroProprioDeTeste"_s, [](TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s,
                                                                     const vx::IniFile &d) {
            return std::make_unique<MembroProprio>(c, s, d);
        });
        nfse.Configuracoes().setRegistro(registro);
        // The lambda keeps its own copy of extra, since it stays in the component after the
        // constructor's argument is gone. The definition comes from this text whatever line is
        // asked for.
        nfse.DefinicaoDoProvedor = [extra](const LinhaDoProvedor &) { return vx::IniFile::fromText(definicao(extra)); };
        // Set last, when the registry, the factory and the definition are all in place for
        // choosing and building the provider.
        nfse.Configuracoes().Geral().setCodigoMunicipio(9990001);
    }
    // The cast to a reference throws if the component built another class, so a wrong registration
    // shows up as a failed test at once.
    MembroProprio &membro() { return dynamic_cast<MembroProprio &>(*nfse.Provider()); }
    // Adds notes numbered from 1: notas(2) gives RPS 1 and 2, whose ids are then R1 and R2.
    void notas(int quantas)
    {
        for (int i = 0; i < quantas; ++i)
            nfse.NotasFiscais().New().NFSe().IdentificacaoRps.Numero = QString::number(i + 1);
    }
};

// The codes in the order they were raised. By default connection errors are dropped, so a batch
// that passed its checks and failed only on the network gives an empty list; passing false keeps
// them.
QStringList codigosDe(const TNFSeWebserviceResponse &r, bool semConexao = true)
{
    QStringList l;
    for (const auto &e : r.Erros)
        if (!semConexao || !e.Descricao.startsWith(u"Erro de Conexão"_s))
            l << e.Codigo;
    return l;
}

} // namespace

TEST(ProvedorProprio, BatchChecks)
{
    // The checks add up instead of stopping at the first: no number, no notes and 0 below the
    // minimum of 1 give three codes together. Only the first description is compared. One note
    // against a minimum of 2 is refused in a batch but accepted in the single mode, where the
    // minimum does not apply.
    struct Caso
    {
        const char *nome;
        QString lote;
        int notas, minimo;
        TmodoEnvio modo;
        QStringList esperados;
        QString descricao;
    } casos[] = {
        {"sem lote e sem notas", {}, 0, 1, TmodoEnvio::meLoteAssincrono, {u"X111"_s, u"X002"_s, u"X005"_s},
         u"Número do Lote não informado."_s},
        {"51 de 50", u"1"_s, 51, 1, TmodoEnvio::meLoteAssincrono, {u"X003"_s},
         u"Conjunto de RPS transmitidos (máximo de 50 RPS) excedido. Quantidade atual: 51"_s},
        {"abaixo do mínimo num lote", u"1"_s, 1, 2, TmodoEnvio::meLoteAssincrono, {u"X005"_s},
         u"Conjunto de RPS transmitidos (mínimo de 2 RPS). Quantidade atual: 1"_s},
        {"abaixo do mínimo no unitário", u"1"_s, 1, 2, TmodoEnvio::meUnitario, {}, {}},
        {"abaixo do mínimo no síncrono", u"1"_s, 1, 3, TmodoEnvio::meLoteSincrono, {u"X005"_s},
         u"Conjunto de RPS transmitidos (mínimo de 3 RPS). Quantidade atual: 1"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // A new component for each case, so no recorded batch or error is carried over from the
        // one before.
        Proprio p;
        // Written straight into the built member, after its definition was read.
        p.membro().ConfigGeral().NumMinRpsEnviar = k.minimo;
        p.notas(k.notas);
        p.nfse.Emitir(k.lote, k.modo, false);
        const TNFSeEmiteResponse &r = p.nfse.WebService().Emite;
        EXPECT_EQ(codigosDe(r), k.esperados);
        if (!k.descricao.isEmpty())
            EXPECT_EQ(r.Erros.first().Descricao, k.descricao);
        // A check that fails builds nothing.
        EXPECT_EQ(p.membro().lotes.size(), k.esperados.isEmpty() ? 1u : 0u);
        // Holds for refused batches and also for the accepted one, whose send was attempted.
        EXPECT_EQ(p.nfse.Status(), TStatusVIVoNFSe::stNFSeIdle);
    }
}

TEST(ProvedorProprio, TheBatchIsBuiltOnOneLineWithItsNamespacesAndSignedRps)
{
    // Without a prefix the batch namespace is the default one. With P alone it moves to xmlns:P
    // and the RPS namespace becomes the default, so unprefixed RPS elements stay in it. With tc as
    // well, the RPS namespace is bound to tc. Assinar/Rps covers the batch modes, while the single
    // mode signs only under RpsGerarNFSe.
    struct Caso
    {
        const char *nome;
        QString extra;
        TmodoEnvio modo;
        QString nameSpace, prefixo, prefixoRps;
        bool assinado;
    } casos[] = {
        {"sem prefixo", u"Assinar/Rps=1"_s, TmodoEnvio::meLoteAssincrono, u" xmlns=\"urn:lote\""_s, {}, {}, true},
        {"prefixo P", u"Geral/Prefixo=P\nAssinar/Rps=1"_s, TmodoEnvio::meLoteAssincrono,
         u" xmlns:P=\"urn:lote\" xmlns=\"urn:proprio\""_s, u"P:"_s, {}, true},
        {"prefixos P e tc", u"Geral/Prefixo=P\nGeral/PrefixoTS=tc"_s, TmodoEnvio::meLoteSincrono,
         u" xmlns:P=\"urn:lote\" xmlns:tc=\"urn:proprio\""_s, u"P:"_s, u"tc:"_s, false},
        {"unitário sem RpsGerarNFSe", u"Assinar/Rps=1"_s, TmodoEnvio::meUnitario, u" xmlns=\"urn:lote\""_s, {}, {},
         false},
        {"unitário com RpsGerarNFSe", u"Assinar/RpsGerarNFSe=1"_s, TmodoEnvio::meUnitario, u" xmlns=\"urn:lote\""_s,
         {}, {}, true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Proprio p(k.extra);
        p.notas(k.modo == TmodoEnvio::meUnitario ? 1 : 2);
        // Only the first note has a batch number beforehand, to show below that generation fills
        // in missing numbers and keeps existing ones.
        p.nfse.NotasFiscais().Items(0).NFSe().NumeroLote = u"antigo"_s;
        p.nfse.GerarLote(u"12"_s, 50, k.modo);
        const TNFSeEmiteResponse &r = p.nfse.WebService().Gerar;
        EXPECT_TRUE(codigosDe(r).isEmpty()) << r.Erros.value(0).Descricao.toStdString();
        // Stops the test here if nothing was built, because front() on an empty vector is
        // undefined.
        ASSERT_EQ(p.membro().lotes.size(), 1u);
        const TNFSeParamsResponse &lote = p.membro().lotes.front();
        EXPECT_EQ(lote.NameSpace, k.nameSpace);
        EXPECT_EQ(lote.Prefixo, k.prefixo);
        EXPECT_EQ(lote.Prefixo2, k.prefixoRps);
        EXPECT_EQ(lote.IdAttr, u" Id=\"Lote_12\""_s);
        // The attribute name comes from AtribVerLote and its value from VersaoDados.
        EXPECT_EQ(lote.Versao, u" versao=\"1.00\""_s);
        EXPECT_FALSE(lote.Xml.contains(u'\n'));
        EXPECT_FALSE(lote.Xml.contains(u'\r'));
        // The declaration and the xmlns are gone from the RPS, since the batch declares the
        // namespace. A type prefix is put on Rps but not on InfRps: <tc:Rps><InfRps Id="R1">.
        EXPECT_TRUE(lote.Xml.startsWith(u"<"_s + k.prefixoRps + u"Rps><InfRps Id=\"R1\">"_s)) << lote.Xml.toStdString();
        EXPECT_TRUE(lote.Xml.contains(u"linha 1linha 2linha 3"_s));
        EXPECT_EQ(lote.Xml.contains(u"Signature"_s), k.assinado);
        // The notes without a batch number got this one; the other kept its own.
        EXPECT_EQ(p.nfse.NotasFiscais().Items(0).NFSe().NumeroLote, u"antigo"_s);
        if (p.nfse.NotasFiscais().Count() > 1)
            EXPECT_EQ(p.nfse.NotasFiscais().Items(1).NFSe().NumeroLote, u"12"_s);
        const TNotaFiscal &nota = p.nfse.NotasFiscais().Items(0);
        if (k.assinado) {
            // The note's own XML is verified, not the batch text. The second argument tells the
            // checker which element carries the Id that the signature refers to; an empty result
            // means it verified.
            const QString erro = vx::test::VerificarComXmlsec1(nota.XmlRps.toUtf8(), {u"urn:proprio:InfRps"_s});
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
            vx::test::writeArtifact(u"nfse"_s, u"proprio-rps-assinado.xml"_s, nota.XmlRps.toUtf8());
        }
        EXPECT_FALSE(nota.NomeArqRps.isEmpty()); // the RPS file was saved
    }
}

// A batch number holding a quote or an "&" stays the attribute's text.
TEST(ProvedorProprio, TheBatchIdEscapesItsTypedNumber)
{
    Proprio p;
    p.notas(2);
    p.nfse.GerarLote(u"1\"&2"_s, 50, TmodoEnvio::meLoteAssincrono);
    ASSERT_EQ(p.membro().lotes.size(), 1u);
    const QString id = p.membro().lotes.front().IdAttr;
    EXPECT_EQ(id, u" Id=\"Lote_1&quot;&amp;2\""_s);
    // Reading the attribute back shows that the escaping is undone by a parser to exactly what was
    // typed, and that the quote did not end the attribute early.
    QXmlStreamReader xml(u"<Lote"_s + id + u"/>"_s);
    ASSERT_TRUE(xml.readNextStartElement()) << xml.errorString().toStdString();
    EXPECT_EQ(xml.attributes().value(u"Id"_s), u"Lote_1\"&2"_s);
}

TEST(ProvedorProprio, AnRpsWithoutIdSignedAloneStillVerifiesInsideItsBatch)
{
    // Without IncluirURI the signer looks for "ID": an RPS with no id, and one
    // whose id is named otherwise, are both signed without one.
    for (const bool comId : {false, true}) {
        SCOPED_TRACE(comId ? "Id que não é ID" : "sem Id");
        Proprio p(u"Assinar/Rps=1\nAssinar/IncluirURI=0"_s);
        p.membro().comId = comId;
        p.notas(2);
        p.nfse.GerarLote(u"12"_s, 50, TmodoEnvio::meLoteAssincrono);
        const TNFSeEmiteResponse &r = p.nfse.WebService().Gerar;
        ASSERT_TRUE(codigosDe(r).isEmpty()) << r.Erros.value(0).Descricao.toStdString();
        // Each RPS verifies as it was signed, alone.
        for (int i = 0; i < 2; ++i) {
            const QString rps = p.nfse.NotasFiscais().Items(i).XmlRps;
            EXPECT_EQ(rps.contains(u" Id="_s), comId) << rps.toStdString();
            // An empty URI refers to the whole document around the signature. That document is the
            // RPS while it stands alone but the batch once it is inside one, hence the second
            // round of checks below.
            EXPECT_TRUE(rps.contains(u"<Reference URI=\"\">"_s)) << rps.toStdString();
            EXPECT_EQ(vx::test::VerificarAssinaturaNumero(rps.toUtf8(), 1), QString());
        }
        // And each one where it ends up: its batch, next to the other.
        ASSERT_EQ(p.membro().lotes.size(), 1u);
        // The RPS texts in the batch no longer declare their namespace, so the wrapper must.
        // Without it their elements would be in no namespace and would differ from what was
        // signed.
        const QByteArray lote =
            (u"<Lote xmlns=\"urn:proprio\">"_s + p.membro().lotes.front().Xml + u"</Lote>"_s).toUtf8();
        vx::test::writeArtifact(u"nfse"_s, u"proprio-lote-rps-sem-id.xml"_s, lote);
        EXPECT_EQ(vx::test::VerificarAssinaturaNumero(lote, 1), QString());
        EXPECT_EQ(vx::test::VerificarAssinaturaNumero(lote, 2), QString());
        // One changed byte in the first RPS: its signature is refused, the other's stands.
        QByteArray alterado = lote;
        // Finds the number of the first RPS. "<Numero>" is 8 characters long, so i + 8 is the
        // digit itself and the XML stays well formed after the change from 1 to 7.
        const qsizetype i = alterado.indexOf("<Numero>1</Numero>");
        ASSERT_GE(i, 0);
        alterado[i + 8] = '7';
        EXPECT_NE(vx::test::VerificarAssinaturaNumero(alterado, 1), QString());
        EXPECT_EQ(vx::test::VerificarAssinaturaNumero(alterado, 2), QString());
    }
}

TEST(ProvedorProprio, AnRpsSigningFailureIsAnItemLikeEveryOther)
{
    Proprio p(u"Assinar/Rps=1"_s);
    // The definition still says InfRps, so the signer does not find the element it was told to
    // sign.
    p.membro().infElemento = u"OutroElemento"_s;
    p.notas(2);
    p.nfse.GerarLote(u"3"_s, 50, TmodoEnvio::meLoteAssincrono);
    const TNFSeEmiteResponse &r = p.nfse.WebService().Gerar;
    // Two notes were added, yet a single X801 is expected.
    EXPECT_EQ(codigosDe(r), QStringList{u"X801"_s});
    EXPECT_TRUE(r.Erros.first().Descricao.startsWith(u"Erro ao Assinar: "_s));
    EXPECT_TRUE(p.membro().lotes.empty());
    EXPECT_FALSE(r.Sucesso);
}

TEST(ProvedorProprio, SubstitutionChecksAndIdentifier)
{
    // A substitution needs a cancellation request and exactly one RPS, so none and two are both
    // refused, each with its own code.
    struct Caso
    {
        const char *nome;
        QString pedido;
        QStringList numeros;
        QStringList esperados;
        QString descricao;
    } casos[] = {
        {"sem pedido de cancelamento", {}, {u"1"_s}, {u"X107"_s}, u"Pedido de Cancelamento não informado."_s},
        {"sem RPS", u"<Pedido/>"_s, {}, {u"X002"_s}, u"Nenhum RPS adicionado ao componente."_s},
        {"dois RPS", u"<Pedido/>"_s, {u"1"_s, u"2"_s}, {u"X003"_s},
         u"Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: 2"_s},
        {"um RPS", u"<Pedido/>"_s, {u"AB-15"_s}, {}, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Proprio p;
        for (const QString &n : k.numeros)
            p.nfse.NotasFiscais().New().NFSe().IdentificacaoRps.Numero = n;
        TNFSeSubstituiNFSeResponse r;
        r.PedCanc = k.pedido;
        p.membro().substituir(r);
        EXPECT_EQ(codigosDe(r), k.esperados);
        if (!k.descricao.isEmpty())
            EXPECT_EQ(r.Erros.first().Descricao, k.descricao);
        // The builder is reached only when no check failed, as with the batches.
        if (k.esperados.isEmpty()) {
            ASSERT_EQ(p.membro().substituicoes.size(), 1u);
            // Only the digits of the RPS number go into the identifier: "AB-15" gives Sub_15.
            EXPECT_EQ(p.membro().substituicoes.front().IdAttr, u" Id=\"Sub_15\""_s);
            EXPECT_TRUE(p.membro().substituicoes.front().Xml.startsWith(u"<Rps><InfRps"_s));
        } else {
            EXPECT_TRUE(p.membro().substituicoes.empty());
        }
    }
}

TEST(ProvedorProprio, NoteQueriesSplitByKindAndMissingStepsSaySo)
{
    {
        Proprio p;
        // A query by period has no step of its own here: it arrives as tmConsultarNFSePorFaixa at
        // the member's override, which answers T001.
        p.nfse.ConsultarNFSePorPeriodo(QDateTime(QDate(2026, 12, 1), QTime()), QDateTime(QDate(2026, 12, 31), QTime()));
        ASSERT_EQ(p.membro().faixas.size(), 1u);
        EXPECT_EQ(p.membro().faixas.front(), TMetodo::tmConsultarNFSePorFaixa);
        EXPECT_EQ(codigosDe(p.nfse.WebService().ConsultaNFSe), QStringList{u"T001"_s});

        TInfConsultaNFSe porCodigo;
        porCodigo.tpConsulta = TtpConsulta::tcPorCodigoVerificacao;
        p.nfse.ConsultarNFSeGenerico(porCodigo);
        // The same component is used again, so a count of 1 also shows that the T001 of the
        // previous query was cleared.
        ASSERT_EQ(p.nfse.WebService().ConsultaNFSe.Erros.size(), 1);
        EXPECT_EQ(p.nfse.WebService().ConsultaNFSe.Erros.first().Codigo, u"X001"_s);
        EXPECT_EQ(p.nfse.WebService().ConsultaNFSe.Erros.first().Descricao, u"Serviço não implementado pelo Provedor."_s);
    }
    struct Caso
    {
        const char *nome;
        std::function<void(TVIVoNFSeX &)> chamar;
        // The lambdas below spell out their reference return type. Without it they would return a
        // copy, and the reference handed on by std::function would point to a destroyed object.
        std::function<const TNFSeWebserviceResponse &(TWebServices &)> resposta;
        QString operacao;
    } casos[] = {
        {"situação", [](TVIVoNFSeX &n) { n.ConsultarSituacao(u"P"_s); },
         [](TWebServices &w) -> const TNFSeWebserviceResponse & { return w.ConsultaSituacao; }, u"Consultar Situação"_s},
        {"lote", [](TVIVoNFSeX &n) { n.ConsultarLoteRps(u"P"_s); },
         [](TWebServices &w) -> const TNFSeWebserviceResponse & { return w.ConsultaLoteRps; }, u"Consultar Lote"_s},
        {"por RPS", [](TVIVoNFSeX &n) { n.ConsultarNFSeporRps(u"1"_s, u"A"_s, u"1"_s); },
         [](TWebServices &w) -> const TNFSeWebserviceResponse & { return w.ConsultaNFSeporRps; },
         u"Consultar NFSe Por RPS"_s},
        {"sequência", [](TVIVoNFSeX &n) { n.ConsultarSeqRps(); },
         [](TWebServices &w) -> const TNFSeWebserviceResponse & { return w.ConsultarSeqRps; },
         u"Consultar Sequencial RPS"_s},
        {"por número", [](TVIVoNFSeX &n) { n.ConsultarNFSePorNumero(u"5"_s); },
         [](TWebServices &w) -> const TNFSeWebserviceResponse & { return w.ConsultaNFSe; }, u"Consultar NFSe"_s},
        {"evento", [](TVIVoNFSeX &n) { n.EnviarEvento(TInfEvento()); },
         [](TWebServices &w) -> const TNFSeWebserviceResponse & { return w.EnviarEvento; }, u"Enviar Evento"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Proprio p;
        k.chamar(p.nfse);
        const TNFSeWebserviceResponse &r = k.resposta(p.nfse.WebService());
        // The raw list is counted here, without codigosDe, so a connection error would be noticed
        // too: a step that is not offered must end before any send.
        ASSERT_EQ(r.Erros.size(), 1);
        EXPECT_EQ(r.Erros.first().Descricao, u"Serviço %1 não implementado para este provedor."_s.arg(k.operacao));
        EXPECT_EQ(p.nfse.Status(), TStatusVIVoNFSe::stNFSeIdle);
    }
}

TEST(ProvedorProprio, LineBreaks)
{
    Proprio p;
    struct Caso
    {
        // A CRLF counts as one break, so "a\r\nb" gets one replacement, not two. An empty quebra
        // joins the lines with nothing between them. Text made only of blanks and breaks comes
        // back unchanged.
        QString texto, quebra, esperado;
    } casos[] = {
        {u"a\r\nb\rc\nd"_s, {}, u"abcd"_s},
        {u"a\r\nb\rc\nd"_s, u"\n"_s, u"a\nb\nc\nd"_s},
        {u"a\r\nb"_s, u"&#xD;"_s, u"a&#xD;b"_s},
        {u"  \r\n "_s, {}, u"  \r\n "_s},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(p.membro().AjustarQuebraDeLinha(k.texto, k.quebra), k.esperado);
}
