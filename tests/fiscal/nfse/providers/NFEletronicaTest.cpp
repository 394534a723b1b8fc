// NFEletronica against a stand-in on 127.0.0.1: every call carries the
// access-key pair escaped as XML text under the system's action; plain-text
// answers are a number, a status or a link only where the operation takes
// one, any other text is an error; no saved file or envelope holds a key.
#include "core/util/TextFold.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/NFEletronica/ProvedorNFEletronica.h"
#include "tests/fiscal/nfse/providers/ConferenciaDoCaso.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include "tests/fiscal/nfse/MensagensDeTeste.h"
#include "tests/fiscal/nfse/providers/RpsIdaEVolta.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::erros;

namespace {

const QString kRaiz = u"http://www.nfeletronica.com.br"_s;
// Between them the two values hold the ampersand, both angle brackets and the double quote, so a
// value written without escaping changes the envelope visibly. The handler's expected token spells
// out the escaped forms by hand, so a change here must be made there as well.
const QString kChave = u"nick&<1>"_s, kAutorizacao = u"senha\"secreta"_s;

// The system's service: the action by SOAPAction, the key pair in the body,
// and the plain text the test gives for each action, as the system sends it
// (escaped inside the result element).
struct Servico
{
    vx::test::StandInServer server{vx::test::StandInServer::Options{}};
    // Held by the handler for its whole run, so requests are recorded one at a time. The tests do
    // not take it: they fill the answers before the call and read the lists after it.
    QMutex mutex;
    // Keyed by the bare operation name, such as Consulta_Link, with the text still unescaped. An
    // operation with no entry is answered with an empty result element, because QHash::value gives
    // an empty string.
    QHash<QByteArray, QString> respostas;
    // What did not match is collected in falhas and the request is answered all the same; the test
    // reports it once the call has returned. acoes keeps the order of arrival, so an extra call
    // shows up as well as a wrong one.
    QStringList falhas, acoes;

    Servico()
    {
        // The handler captures this, so the object has to stay where it was built; the fixture
        // holds it as a direct member.
        server.setHandler([this](const vx::test::StandInRequest &r) {
            QMutexLocker l(&mutex);
            const QByteArray acao = r.header("SOAPAction");
            const QByteArray prefixo = (kRaiz + u"/ws_nf/WS_NF_Serv.asmx/"_s).toUtf8();
            QByteArray nome = acao;
            // SOAPAction may arrive with or without quotes around it; dropping them lets one
            // prefix comparison serve both forms.
            nome.replace('"', "");
            if (!nome.startsWith(prefixo))
                falhas << u"ação: "_s + QString::fromLatin1(acao);
            // The cut is made even if the prefix did not match. The recorded name is then only a
            // leftover, and the entry in falhas carries the full action received.
            nome = nome.mid(prefixo.size());
            acoes << QString::fromLatin1(nome);
            // Matched byte for byte: the ws prefix, the nick before the pass and nothing between
            // the two elements are all part of the expectation.
            const QByteArray token = "<ws:token_nick>nick&amp;&lt;1&gt;</ws:token_nick><ws:token_pass>senha&quot;secreta"
                                     "</ws:token_pass>";
            if (!r.body.contains(token))
                falhas << u"token ausente ou sem escape: "_s + QString::fromUtf8(r.body);
            // Ties the header to the body: the operation named by the action must also open as an
            // element, with no attributes.
            if (!r.body.contains("<ws:" + nome + ">"))
                falhas << u"operação ausente: "_s + QString::fromUtf8(r.body);
            vx::test::StandInResponse s;
            s.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/xml; charset=utf-8")));
            // The answer is escaped once more for its place in the result element. For a note sent
            // as XML, an inner &amp; travels as &amp;amp;, and undoing one level gives back the
            // XML with its own escapes intact.
            s.body = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" + nome +
                     "Response xmlns=\"" + prefixo + "\"><" + nome + "Result>" +
                     respostas.value(nome).toHtmlEscaped().toUtf8() + "</" + nome + "Result></" + nome +
                     "Response></soap:Body></soap:Envelope>";
            return s;
        });
    }
};

struct CidadeNFEletronica
{
    vx::test::ScopedHome home;
    Servico servico;
    vx::dfe::TDFeSSL ssl;
    TVIVoNFSeX nfse{ssl};

    CidadeNFEletronica()
    {
        // Static, so it is parsed once and stays alive for every later fixture. The provider class
        // it names is the same one the destructor removes from the factory.
        static const RegistroDeProvedores registro =
            RegistroDeProvedores::DoTexto(u"NFEletronica;*;*;TVIVoNFSeProviderNFEletronica;abrasf1;\n"_s);
        // Paired with the removal in the destructor, so each fixture registers the provider anew.
        // The factory is shared by the process, and the tests keep only one fixture alive at a
        // time.
        TVIVoNFSeProviderNFEletronica::Registrar();
        TConfiguracoesNFSe &cfg = nfse.Configuracoes();
        vx::test::MembroDeTesteNFSe::PrepararEmissorDeTeste(cfg, ssl);
        // The keys are set after the general preparation of the issuer, so they stand whatever
        // that step put there.
        cfg.Geral().Emitente.setWSChaveAcesso(kChave);
        cfg.Geral().Emitente.setWSChaveAutoriz(kAutorizacao);
        cfg.setRegistro(registro);
        const QString url = servico.server.url(u"/ws_nf/WS_NF_Serv.asmx"_s);
        cfg.setCidades(TabelaDeCidadesNFSe::DoTexto(
            u"[9990001]\nNome=Cidade de Teste\nUF=SP\nProvedor=NFEletronica\nVersao=1.00\nProRecepcionar=%1\nHomRecepcionar=%1\n"_s
                .arg(url)));
        // The definition is given inline and does not depend on the registry line passed in. The
        // identifier attribute it names is the one seen in the RPS test, as in InfRps Id="7A".
        nfse.DefinicaoDoProvedor = [](const LinhaDoProvedor &) {
            return vx::IniFile::fromText(u"[Geral]\nIdentificador=Id\n"_s);
        };
        cfg.Geral().Versao = TVersaoNFSe::ve100;
        // Names the section of the city table above, so the registry, the table and the definition
        // are all in place before it is set.
        cfg.Geral().setCodigoMunicipio(9990001);
        // The cancellation case expects exactly one recorded action, Cancela_NFe; a query
        // following the cancellation would add a second and fail it.
        cfg.Geral().ConsultaAposCancelar = false;
    }
    ~CidadeNFEletronica() { FabricaDeProvedores::Remover(u"TVIVoNFSeProviderNFEletronica"_s); }
};

} // namespace

TEST(NFEletronica, PlainTextAnswersAreTakenOnlyWhereTheOperationTakesThem)
{
    // The link of NFS-e 456 (RPS 7), asked of the provider itself, and its response.
    const auto consultarLink = [](CidadeNFEletronica &c) {
        // The response object carries the question as well as the answer: the note and RPS numbers
        // are filled in on it before the provider is called.
        TNFSeConsultaLinkNFSeResponse &r = c.nfse.WebService().ConsultaLinkNFSe;
        r.InfConsultaLinkNFSe.NumeroNFSe = u"456"_s;
        r.InfConsultaLinkNFSe.NumeroRps = 7;
        c.nfse.Provider()->ConsultaLinkNFSe(r);
    };
    // The reference return type has to be spelled out. Left to deduction, the lambda would return
    // a copy, and the base reference passed on by std::function would refer to an object already
    // gone.
    const auto respostaDoLink = [](CidadeNFEletronica &c) -> const TNFSeWebserviceResponse & {
        return c.nfse.WebService().ConsultaLinkNFSe;
    };
    // One row is one call: resposta is what the service sends for acao, executar makes the call,
    // resposta_ picks the response object it fills, and campo reads the value compared with
    // esperado.
    struct Caso
    {
        const char *nome;
        QByteArray acao;
        QString resposta;
        std::function<void(CidadeNFEletronica &)> executar;
        std::function<const TNFSeWebserviceResponse &(CidadeNFEletronica &)> resposta_;
        // True asks for at least one error, the first with a description; false asks for none. The
        // field is compared in both cases.
        bool erro;
        std::function<QString(CidadeNFEletronica &)> campo;
        // From "NOTA 456 EMITIDA" only 456 is expected. After an error the number depends on the
        // operation: "0" for the sending, empty for the query by RPS.
        QString esperado;
    } casos[] = {
        {"número da nota no envio", "UploadArquivo", u"123"_s,
         [](CidadeNFEletronica &c) {
             TNotaFiscal &n = c.nfse.NotasFiscais().New();
             n.NFSe().IdentificacaoRps.Numero = u"7"_s;
             n.NFSe().Servico.Valores.ValorServicos = *Decimal::parse(u"10.00"_s);
             c.nfse.Emitir(u"9"_s, TmodoEnvio::meLoteAssincrono, false);
         },
         [](CidadeNFEletronica &c) -> const TNFSeWebserviceResponse & { return c.nfse.WebService().Emite; }, false,
         [](CidadeNFEletronica &c) { return c.nfse.WebService().Emite.NumeroNota; }, u"123"_s},
        {"texto de erro no envio", "UploadArquivo", u"Arquivo inválido"_s,
         [](CidadeNFEletronica &c) {
             // The answer is text, not a number, so it must end as an error and must not be taken
             // for the note's number.
             c.nfse.NotasFiscais().New().NFSe().IdentificacaoRps.Numero = u"7"_s;
             c.nfse.Emitir(u"9"_s, TmodoEnvio::meLoteAssincrono, false);
         },
         [](CidadeNFEletronica &c) -> const TNFSeWebserviceResponse & { return c.nfse.WebService().Emite; }, true,
         [](CidadeNFEletronica &c) { return c.nfse.WebService().Emite.NumeroNota; }, u"0"_s},
        {"situação emitida", "Consulta_Ref_Detalhe", u"NOTA 456 EMITIDA"_s,
         [](CidadeNFEletronica &c) { c.nfse.ConsultarNFSeporRps(u"7"_s, u"A"_s, u"1"_s); },
         [](CidadeNFEletronica &c) -> const TNFSeWebserviceResponse & { return c.nfse.WebService().ConsultaNFSeporRps; },
         false, [](CidadeNFEletronica &c) { return c.nfse.WebService().ConsultaNFSeporRps.NumeroNota; }, u"456"_s},
        {"situação não encontrada", "Consulta_Ref_Detalhe", u"Referência não encontrada"_s,
         [](CidadeNFEletronica &c) { c.nfse.ConsultarNFSeporRps(u"7"_s, u"A"_s, u"1"_s); },
         [](CidadeNFEletronica &c) -> const TNFSeWebserviceResponse & { return c.nfse.WebService().ConsultaNFSeporRps; },
         true, [](CidadeNFEletronica &c) { return c.nfse.WebService().ConsultaNFSeporRps.NumeroNota; }, QString()},
        {"link", "Consulta_Link", u"https://www.nfeletronica.com.br/nf?a=1"_s,
         consultarLink, respostaDoLink,
         false, [](CidadeNFEletronica &c) { return c.nfse.WebService().ConsultaLinkNFSe.Link; },
         u"https://www.nfeletronica.com.br/nf?a=1"_s},
        {"link 0 é erro", "Consulta_Link", u"0"_s,
         consultarLink, respostaDoLink,
         true, [](CidadeNFEletronica &) { return QString(); }, QString()},
        {"cancelamento com texto", "Cancela_NFe", u"Nota já cancelada"_s,
         [](CidadeNFEletronica &c) {
             // The reason loses its accents and has its markup escaped: "digitação &" becomes
             // "digitacao &amp;". The comparison covers the whole of ArquivoEnvio, so the key pair
             // that travels in the envelope may not appear in it.
             TInfCancelamento p;
             p.NumeroNFSe = u"456"_s;
             p.CodCancelamento = u"1"_s;
             p.MotCancelamento = u"Erro <de> digitação & valor"_s;
             c.nfse.CancelarNFSe(p);
         },
         [](CidadeNFEletronica &c) -> const TNFSeWebserviceResponse & { return c.nfse.WebService().CancelaNFSe; }, true,
         [](CidadeNFEletronica &c) { return c.nfse.WebService().CancelaNFSe.ArquivoEnvio; },
         u"<ws:nNF>456</ws:nNF><ws:motivo>Erro &lt;de&gt; digitacao &amp; valor</ws:motivo>"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // Built anew for each row, so notes, recorded actions and saved files from one case cannot
        // count in the next.
        CidadeNFEletronica c;
        // Confirms that the registry line and the city led to this provider; otherwise the checks
        // below would be judging another one.
        ASSERT_NE(dynamic_cast<TVIVoNFSeProviderNFEletronica *>(c.nfse.Provider()), nullptr);
        // Must come before the call, since the handler looks the answer up when the request
        // arrives.
        c.servico.respostas.insert(k.acao, k.resposta);
        k.executar(c);
        const TNFSeWebserviceResponse &r = k.resposta_(c);
        EXPECT_TRUE(c.servico.falhas.isEmpty()) << c.servico.falhas.join(u'\n').toStdString();
        // Comparing the whole list asks for one request and no more, with the expected operation.
        EXPECT_EQ(c.servico.acoes, QStringList{QString::fromLatin1(k.acao)}) << erros(r).toStdString();
        if (k.erro) {
            // An ASSERT, because first() on an empty list is not allowed. It leaves the test, so
            // the remaining rows do not run.
            ASSERT_FALSE(r.Erros.isEmpty());
            EXPECT_FALSE(r.Erros.first().Descricao.isEmpty());
        } else {
            EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        }
        EXPECT_EQ(k.campo(c).toStdString(), k.esperado.toStdString()) << r.ArquivoRetorno.toStdString();
        // No key in what may be shown or saved.
        ASSERT_NO_FATAL_FAILURE(vx::test::EsperarSemSegredos(
            r, c.home.path(), {kChave, kAutorizacao, kChave.toHtmlEscaped(), kAutorizacao.toHtmlEscaped()}));
    }
}

TEST(NFEletronica, TheSystemsOwnNoteIsReadIntoTheModel)
{
    CidadeNFEletronica c;
    // The note in the system's own layout: dates as day/month/year, amounts with a decimal point,
    // and the RPS number under Referencia. The two items add up to the total: 1200.00 + 34.50 =
    // 1234.50.
    c.servico.respostas.insert(
        "ConsultaXmlNota",
        u"<XML><NFSE><NF><Numero>456</Numero><Data_Emissao>30/12/2026</Data_Emissao><Referencia>7</Referencia>"
        u"<codigo_servico>0107</codigo_servico></NF><Totais><Valor_Total>1234.50</Valor_Total><Deducao_Base>34.50"
        u"</Deducao_Base><ISS_incluso>24.00</ISS_incluso></Totais><aliq_iss>2.00</aliq_iss><Retencao><ISS>0</ISS>"
        u"<IRRF>1.5</IRRF><PIS>0.65</PIS><COFINS>3</COFINS><CSLL>1</CSLL><INSS>11</INSS></Retencao>"
        u"<InstrucaoPagamento>Boleto</InstrucaoPagamento><dt_vecto>15/01/2027</dt_vecto><num_parc>2</num_parc>"
        u"<Prestador><Nome>Loja</Nome><CNPJ>11222333000181</CNPJ><UF>SP</UF></Prestador><Tomador><Nome>A &amp; B</Nome>"
        u"<CNPJ>12345678909</CNPJ><municipio>Campinas</municipio><email_tomador>ab@ex.com.br</email_tomador></Tomador>"
        u"<servico><item><qtde>2</qtde><unid>UN</unid><descricao>Balança</descricao><valor_unit>600.00</valor_unit>"
        u"<valor>1200.00</valor></item><item><qtde>1</qtde><unid>H</unid><descricao>Instalação</descricao>"
        u"<valor_unit>34.50</valor_unit><valor>34.50</valor></item></servico><Assinatura>ABC</Assinatura></NFSE></XML>"_s);
    c.nfse.ConsultarNFSePorNumero(u"456"_s);
    const TNFSeConsultaNFSeResponse &r = c.nfse.WebService().ConsultaNFSe;
    EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
    // Stops here if the count differs, since the lines below index the first note.
    ASSERT_EQ(c.nfse.NotasFiscais().Count(), 1);
    const TNFSe &n = c.nfse.NotasFiscais().Items(0).NFSe();
    EXPECT_EQ(n.Numero, u"456"_s);
    EXPECT_EQ(n.DataEmissao.date(), QDate(2026, 12, 30));
    EXPECT_EQ(n.IdentificacaoRps.Numero, u"7"_s);
    // The answer has the code as 0107; the model holds it with the dot.
    EXPECT_EQ(n.Servico.ItemListaServico, u"01.07"_s);
    EXPECT_FALSE(n.Servico.xItemListaServico.isEmpty()) << "the service's description from the services table";
    EXPECT_EQ(n.Servico.Valores.ValorServicos, *Decimal::parse(u"1234.50"_s));
    // The answer has no element for the net value; the expected one equals the total less the
    // deduction, 1234.50 - 34.50 = 1200.00, with none of the Retencao figures taken off.
    EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, *Decimal::parse(u"1200.00"_s));
    EXPECT_EQ(n.Servico.Valores.Aliquota, *Decimal::parse(u"2"_s));
    // The figures inside Retencao are read as rates: INSS 11 ends in AliquotaInss, not in an
    // amount.
    EXPECT_EQ(n.Servico.Valores.AliquotaInss, *Decimal::parse(u"11"_s));
    EXPECT_EQ(n.CondicaoPagamento.QtdParcela, 2);
    EXPECT_EQ(n.CondicaoPagamento.DataVencimento.date(), QDate(2027, 1, 15));
    // Shows that both levels of escaping were undone, the envelope's and then the note's own; one
    // level short would leave "A &amp; B".
    EXPECT_EQ(n.Tomador.RazaoSocial, u"A & B"_s);
    EXPECT_EQ(n.Tomador.Endereco.xMunicipio, u"Campinas"_s);
    ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
    EXPECT_EQ(n.Servico.ItemServico.Items(0).Quantidade, *Decimal::parse(u"2"_s));
    // Accents survive reading; it is only the writing side that takes them out.
    EXPECT_EQ(n.Servico.ItemServico.Items(1).Descricao, u"Instalação"_s);
    EXPECT_EQ(n.Assinatura, u"ABC"_s);
}

// The system's own RPS groups: the service and its values, the taker's
// identification and address and the payment condition, each case written as
// its file holds it and read back into the same fields.
TEST(NFEletronica, TheRpsGroupsOfTheSystemAreWrittenAsTheirCaseFolderHoldsAndReadBack)
{
    // The name also selects the case's expected file and forms the name given to the written one,
    // so renaming a case means renaming its file. com lists fragments the written RPS must
    // contain, sem those it must not.
    struct Caso
    {
        const char *nome;
        std::function<void(TNFSe &)> preencher;
        QStringList com, sem;
    } casos[] = {
        {"tomador-cnpj",
         [](TNFSe &n) {
             // Punctuation is dropped in the file: 11.444.777/0001-61 is written as
             // 11444777000161, and the CEP 01310-100 further down as 01310100.
             n.Tomador.IdentificacaoTomador.CpfCnpj = u"11.444.777/0001-61"_s;
             n.Tomador.IdentificacaoTomador.InscricaoMunicipal = u"998"_s;
             n.Tomador.RazaoSocial = u"Mercado Bom Preço"_s;
             n.Tomador.Endereco.Endereco = u"Av. Brasil"_s;
             n.Tomador.Endereco.Numero = u"1500"_s;
             // Filled in, yet "Loja 2" is among the texts that must be absent: this layout does
             // not write the complement.
             n.Tomador.Endereco.Complemento = u"Loja 2"_s;
             n.Tomador.Endereco.Bairro = u"Centro"_s;
             n.Tomador.Endereco.CodigoMunicipio = u"9990001"_s;
             n.Tomador.Endereco.UF = u"SP"_s;
             n.Tomador.Endereco.CEP = u"01310-100"_s;
             n.CondicaoPagamento.QtdParcela = 1;
             n.CondicaoPagamento.DataVencimento = QDateTime(QDate(2027, 1, 29), QTime(0, 0));
             n.CondicaoPagamento.InstrucaoPagamento = u"Pagar no caixa"_s;
             // Written with three digits, 007, and read back as 7.
             n.CondicaoPagamento.CodigoVencimento = 7;
         },
         {u"<Valores><ValorServicos>10.00</ValorServicos><IssRetido>0.00</IssRetido><ValorIR>"_s,
          u"<Aliquota>0.0500</Aliquota>"_s,
          u"<IdentificacaoTomador><CpfCnpj><Cnpj>11444777000161</Cnpj></CpfCnpj><InscricaoMunicipal>998</InscricaoMunicipal>"_s,
          u"<Endereco><Logradouro>Av. Brasil</Logradouro>"_s, u"<Cep>01310100</Cep></Endereco>"_s,
          u"<CondicaoPagamento><DataVencimento>2027-01-29</DataVencimento>"_s,
          u"<CodigoVencimento>007</CodigoVencimento></CondicaoPagamento></Tomador>"_s,
          u"<InfRps Id=\"7A\">"_s, u"<DataEmissao>2026-12-29</DataEmissao>"_s},
         {u"Loja 2"_s, u"<Cpf>"_s}},
        {"tomador-cpf-sem-endereco",
         [](TNFSe &n) {
             // A CPF goes into the Cnpj element too, as its eleven digits. With no address field
             // filled, the Endereco group must be left out entirely.
             n.Tomador.IdentificacaoTomador.CpfCnpj = u"529.982.247-25"_s;
             n.Tomador.RazaoSocial = u"Ana Souza"_s;
         },
         {u"<CpfCnpj><Cnpj>52998224725</Cnpj></CpfCnpj>"_s},
         {u"<Endereco>"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeNFEletronica c;
        TNFSe &nota = c.nfse.NotasFiscais().New().NFSe();
        nota.IdentificacaoRps.Numero = u"7"_s;
        // Number and series together form the identifier: 7 and A give Id="7A".
        nota.IdentificacaoRps.Serie = u"A"_s;
        // Only the date reaches the file, as 2026-12-29; the time of day is not written.
        nota.DataEmissao = QDateTime(QDate(2026, 12, 29), QTime(9, 30));
        nota.Servico.Valores.ValorServicos = *Decimal::parse(u"10.00"_s);
        nota.Servico.Valores.BaseCalculo = *Decimal::parse(u"10.00"_s);
        // A percentage in the model and a fraction in the file: 5 is written as 0.0500 and must be
        // read back as 5. The ISS agrees with it, 5% of 10.00 being 0.50.
        nota.Servico.Valores.Aliquota = *Decimal::parse(u"5"_s);
        nota.Servico.Valores.ValorIss = *Decimal::parse(u"0.50"_s);
        nota.Servico.Valores.ValorLiquidoNfse = *Decimal::parse(u"10.00"_s);
        nota.Servico.ItemListaServico = u"01.07"_s;
        nota.Servico.CodigoCnae = u"6201-5/01"_s;
        nota.Servico.Discriminacao = u"Suporte & manutenção"_s;
        nota.Servico.CodigoMunicipio = u"9990001"_s;
        // Runs after the common values, so a case can replace any of them.
        k.preencher(nota);

        const vx::test::RpsIdaEVolta rps = vx::test::IdaEVoltaDoRps(
            *c.nfse.Provider(), nota,
            QStringLiteral(VX_NFSE_PROVIDERS_DATA "/NFEletronica/rps/") + QString::fromLatin1(k.nome) + u".xml"_s,
            u"nfeletronica-rps-%1.xml"_s.arg(QString::fromLatin1(k.nome)), k.com, k.sem);
        // Nothing below means anything unless the written RPS could be read, so the test stops
        // here.
        ASSERT_TRUE(rps.lido);
        const TNFSe &lida = rps.lida;
        const TValores &a = lida.Servico.Valores, &b = nota.Servico.Valores;
        EXPECT_EQ(a.ValorServicos, b.ValorServicos);
        EXPECT_EQ(a.BaseCalculo, b.BaseCalculo);
        EXPECT_EQ(a.Aliquota, b.Aliquota);
        EXPECT_EQ(a.ValorIss, b.ValorIss);
        // The writer's options take the accents out; the "&" comes back as it was.
        EXPECT_EQ(lida.Servico.Discriminacao, u"Suporte & manutencao"_s);
        // The CNAE is reduced to its digits in the round trip: 6201-5/01 comes back as 6201501.
        EXPECT_EQ(lida.Servico.CodigoCnae, u"6201501"_s);
        // The original still has its punctuation and the file does not, so both sides are compared
        // by digits alone.
        EXPECT_EQ(vx::TextFold::digitsOnly(lida.Tomador.IdentificacaoTomador.CpfCnpj),
                  vx::TextFold::digitsOnly(nota.Tomador.IdentificacaoTomador.CpfCnpj));
        // In the case without an address these compare empty with empty, so a value invented by
        // the reader would fail them. The same goes for the payment fields below, which that case
        // leaves at their defaults.
        EXPECT_EQ(lida.Tomador.Endereco.Endereco, nota.Tomador.Endereco.Endereco);
        EXPECT_EQ(lida.Tomador.Endereco.Numero, nota.Tomador.Endereco.Numero);
        EXPECT_EQ(lida.Tomador.Endereco.UF, nota.Tomador.Endereco.UF);
        EXPECT_EQ(lida.CondicaoPagamento.DataVencimento.date(), nota.CondicaoPagamento.DataVencimento.date());
        EXPECT_EQ(lida.CondicaoPagamento.InstrucaoPagamento, nota.CondicaoPagamento.InstrucaoPagamento);
        EXPECT_EQ(lida.CondicaoPagamento.CodigoVencimento, nota.CondicaoPagamento.CodigoVencimento);
    }
}
