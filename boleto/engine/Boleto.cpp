/*
 * Holds one boleto run: the chosen bank, the beneficiary, the titles, and the ways out to paper,
 * PDF, HTML, e-mail and the remittance file. setTipoCobranca picks the bank's rules from the
 * installed catalogue, CriarTituloNaLista adds titles, and each output first runs
 * ChecarDadosObrigatorios through the current bank. Printing goes to the impressao component and
 * mail to correio; both must be attached before the methods that use them. A remittance is built
 * in memory by GerarRemessaStream from copies of the titles, and GerarRemessa puts those bytes on
 * disk under a name no other file has. Failures are reported by throwing Error with a text meant
 * for the user.
 */
#include "boleto/engine/Boleto.h"

#include "core/util/Files.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Crc16.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"
#include "core/util/TextFold.h"
#include "core/util/VendrixHome.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QStringEncoder>

namespace vx::boleto {

namespace {

// Shared by all Boleto objects and not owned here: the installed catalogue must outlive its last
// use. While it is null, setTipoCobranca finds no bank and falls back to semBanco().
const CatalogoDeBancos *g_catalogo = nullptr;

// The row used before a bank is chosen or when the catalogue has none for the type. Thanks to it
// m_banco is never null, and callers test Numero() instead of the pointer.
PerfilDoBanco semBanco()
{
    return PerfilDoBanco{};
}

QString reais(Currency valor)
{
    return QStringLiteral("R$ ") + valor.toString(2);
}

// An invalid date would give empty text, so callers check isValid() before building a sentence
// around it.
QString data(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

void instalarCatalogoDeBancos(const CatalogoDeBancos *catalogo)
{
    g_catalogo = catalogo;
}

const CatalogoDeBancos *catalogoDeBancos()
{
    return g_catalogo;
}

namespace Texto {

// Only a to z change; accented letters stay as they are, so "ação" becomes "AçãO". Fold the
// accents first where plain capitals are needed.
QString maiusculasAscii(const QString &texto)
{
    QString s = texto;
    for (QChar &c : s)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return s;
}

QString semAcentos(const QString &texto)
{
    return TextFold::foldAccents(texto);
}

QString digitos(const QString &texto)
{
    return TextFold::digitsOnly(texto);
}

// Drops leading zeros, "007" giving "7". Text that is empty, has other characters or does not fit
// an int gives "0".
QString comoNumero(const QString &texto)
{
    bool ok = false;
    const int n = texto.toInt(&ok);
    return QString::number(ok ? n : 0);
}

// Exact width either way: "42" in 5 gives "00042", but "12345" in 3 gives "123", since the cut
// drops characters on the right, the low digits of a number.
QString zeros(const QString &texto, int largura)
{
    return texto.rightJustified(largura, u'0', true);
}

// Pads on the right and cuts there too, so the result has exactly largura characters and the
// fields after it keep their columns.
QString brancos(const QString &texto, int largura)
{
    return texto.leftJustified(largura, u' ', true);
}

QString primeiro(const QString &texto, QChar seVazio)
{
    return texto.isEmpty() ? QString(seVazio) : texto.left(1);
}

} // namespace Texto

// The bank and the beneficiary receive this object while it is still being constructed, so their
// constructors may keep the reference but must not read through it. The clock is kept by pointer
// and must outlive the Boleto.
Boleto::Boleto(const Clock &relogio)
    : m_relogio(&relogio), m_banco(std::make_unique<BankRules>(*this, semBanco())), m_cedente(*this)
{
}

// The body runs before the members are destroyed, so the printing component is told while the bank
// and the titles still exist.
Boleto::~Boleto()
{
    if (impressao)
        impressao->componenteDestruido(*this);
}

void Boleto::setTipoCobranca(int tipo)
{
    // Choosing the same type again keeps the bank object, with any value adjusted through
    // perfilAjustavel(), and does not call OnQuandoAlterarBanco.
    if (tipo == m_tipoCobranca)
        return;
    // The new bank is built aside before anything changes: if the catalogue throws, the old bank
    // and type remain. A type the catalogue lacks is still recorded in m_tipoCobranca, with the
    // blank bank.
    std::unique_ptr<BankRules> novo;
    const PerfilDoBanco *perfil = g_catalogo ? g_catalogo->perfil(tipo) : nullptr;
    if (perfil)
        novo = g_catalogo->criar(*perfil, *this);
    else
        novo = std::make_unique<BankRules>(*this, semBanco());
    // The payment place the previous bank gave by default yields to the new bank's.
    if (m_localPagamento == m_banco->GetLocalPagamento())
        m_localPagamento.clear();
    // The old bank object ends here, so a reference to it or to its perfil() taken earlier is no
    // longer valid. The callback below runs last and sees the new bank and type.
    m_banco = std::move(novo);
    m_tipoCobranca = tipo;
    if (OnQuandoAlterarBanco)
        OnQuandoAlterarBanco(*this);
}

// The bank's default is stored on first read, even though the method is const. That is why
// setTipoCobranca compares the stored text with the old bank's default to tell it from one the
// user typed.
QString Boleto::LocalPagamento() const
{
    if (m_localPagamento.isEmpty())
        m_localPagamento = m_banco->GetLocalPagamento();
    return m_localPagamento;
}

// Only trailing spaces are removed. Text that ends up empty brings back the bank's default at the
// next read.
void Boleto::setLocalPagamento(const QString &texto)
{
    QString t = texto;
    while (t.endsWith(u' '))
        t.chop(1);
    m_localPagamento = t;
}

// Each title is held by its own pointer, so the returned reference stays valid as the list grows.
// The number given is the size after the insertion, so the first title is 1, while posicaoDe
// counts from 0.
Titulo &Boleto::CriarTituloNaLista()
{
    m_titulos.push_back(std::make_unique<Titulo>(*this));
    m_titulos.back()->m_numeroNaLista = int(m_titulos.size());
    return *m_titulos.back();
}

// Compares addresses, not contents: a copy of a listed title, such as those a remittance works on,
// gives -1.
int Boleto::posicaoDe(const Titulo &t) const
{
    for (size_t i = 0; i < m_titulos.size(); ++i)
        if (m_titulos[i].get() == &t)
            return int(i);
    return -1;
}

QString Boleto::pastaDeRemessa() const
{
    return QDir::cleanPath(VendrixHome::folder(DirArqRemessa, QStringLiteral("BOLETO/REMESSA")));
}

// The checks return nothing, so a bank refuses by throwing, and the order here decides which
// missing item the user hears of first.
void Boleto::ChecarDadosObrigatorios() const
{
    m_banco->EhObrigatorioNomeBeneficiario();
    m_banco->EhObrigatorioConta();
    m_banco->EhObrigatorioContaDV();
    m_banco->EhObrigatorioAgencia();
    m_banco->EhObrigatorioAgenciaDV();
}

void Boleto::ChecarQrCodesPix() const
{
    // Blanks around the code are trimmed before the CRC is checked, as they would change the
    // result. A title without a code passes; the first bad one stops the loop.
    for (const auto &t : m_titulos) {
        const QString emv = t->QrCode.emv.trimmed();
        if (!emv.isEmpty() && !CrcDoBRCodeConfere(emv))
            throw Error(QStringLiteral("O código PIX do %1 veio do banco com o CRC errado; nada foi impresso. "
                                       "Peça ao banco o código do título de novo.")
                            .arg(t->identificacao()));
    }
}

void Boleto::Imprimir()
{
    if (!impressao)
        throw Error(QStringLiteral("Nenhum componente \"VIVoBoletoFC\" associado"));
    if (m_banco->Numero() == 0)
        throw Error(QStringLiteral("Banco não definido, impossível listar boleto"));
    ChecarDadosObrigatorios();
    impressao->Imprimir(*this);
}

QString Boleto::GerarPDF()
{
    if (!impressao)
        throw Error(QStringLiteral("Nenhum componente \"VIVoBoletoFC\" associado"));
    // A boleto without a bank has no barcode to print, in a file as on paper.
    if (m_banco->Numero() == 0)
        throw Error(QStringLiteral("Banco não definido, impossível listar boleto"));
    ChecarDadosObrigatorios();
    return impressao->GerarPDF(*this);
}

QString Boleto::GerarHTML()
{
    if (!impressao)
        throw Error(QStringLiteral("Nenhum componente \"VIVoBoletoFC\" associado"));
    if (m_banco->Numero() == 0)
        throw Error(QStringLiteral("Banco não definido, impossível listar boleto"));
    ChecarDadosObrigatorios();
    return impressao->GerarHTML(*this);
}

void Boleto::EnviarEmail(const QString &destinatarios, const QString &assunto, const QStringList &copiasOcultas,
                         const QStringList &anexos, const QStringList &copias, bool enviarPdf,
                         const QStringList &mensagem)
{
    if (!correio)
        throw Error(QStringLiteral("Componente VIVoMail não associado"));
    MensagemDeBoletos m;
    // One semicolon anywhere makes commas ordinary text: "um; dois, tres" gives "um" and "dois,
    // tres", while "um, dois" gives two recipients.
    const QChar separador = destinatarios.contains(u';') ? u';' : u',';
    QString parte;
    bool entreAspas = false;
    auto fechar = [&] {
        const QString endereco = parte.trimmed();
        // An empty part (a separator at the end, two in a row) is no recipient.
        if (!endereco.isEmpty())
            m.destinatarios.append(endereco);
        parte.clear();
    };
    for (QChar c : destinatarios) {
        if (c == u'"') {
            // The quotes themselves are dropped, but a separator between them stays in the
            // recipient's text instead of splitting it.
            entreAspas = !entreAspas;
            continue;
        }
        if (c == separador && !entreAspas)
            fechar();
        else
            parte += c;
    }
    // The last recipient has no separator after it, so it is closed here.
    fechar();
    if (m.destinatarios.isEmpty())
        throw Error(QStringLiteral("Informe ao menos um endereço de e-mail para enviar os boletos."));
    m.assunto = assunto;
    if (!mensagem.isEmpty()) {
        if (correio->enviaHtml())
            m.html = mensagem;
        // The plain text is made even when HTML is sent. Lines are joined before the tags are
        // removed, so a tag broken across two lines goes too.
        static const QRegularExpression marcas(QStringLiteral("<[^>]*>"));
        m.texto = mensagem.join(QStringLiteral("\r\n")).remove(marcas);
    }
    if (enviarPdf) {
        // The file has to be generated before its name is asked for below. A negative individual
        // index means the whole run's file; otherwise only that title's PDF is attached.
        GerarPDF();
        const int indice = impressao->IndiceImprimirIndividual();
        m.anexos.append(indice < 0 ? impressao->NomeArquivo() : impressao->NomeDoPdfIndividual(indice));
    } else {
        GerarHTML();
        m.anexos.append(impressao->NomeArquivo());
    }
    m.copias = copias;
    // Added after the boleto file, which therefore stays the first attachment.
    m.anexos += anexos;
    m.copiasOcultas = copiasOcultas;
    correio->enviar(m);
}

// Appends to linhas without clearing it. The title is not const because its interest code may be
// filled in along the way.
void Boleto::AdicionarMensagensPadroes(Titulo &t, QStringList &linhas) const
{
    if (!ImprimirMensagemPadrao)
        return;
    // Business days print the configured count, at least 1. Calendar days are counted from the
    // dates instead: due on the 10th with protest on the 15th prints "Protestar em 5 dias corridos
    // após o vencimento".
    auto prazo = [&](const QDate &dataPrazo, TipoDiasIntrucao tipo, int dias, const QString &no, const QString &em) {
        if (!dataPrazo.isValid())
            return;
        if (tipo == TipoDiasIntrucao::diUteis)
            linhas.append(no + QString::number(std::max(dias, 1)) + QStringLiteral("º dia útil após o vencimento"));
        else
            linhas.append(em + QString::number(qAbs(t.Vencimento().daysTo(dataPrazo)))
                          + QStringLiteral(" dias corridos após o vencimento"));
    };
    prazo(t.DataProtesto(), t.TipoDiasProtesto(), t.DiasDeProtesto(), QStringLiteral("Protestar no "),
          QStringLiteral("Protestar em "));
    prazo(t.DataNegativacao(), t.TipoDiasNegativacao(), t.DiasDeNegativacao(), QStringLiteral("Negativar no "),
          QStringLiteral("Negativar em "));
    if (!t.ValorAbatimento.isZero()) {
        QString linha = QStringLiteral("Conceder abatimento de ") + reais(t.ValorAbatimento);
        if (t.DataAbatimento.isValid())
            linha += QStringLiteral(" para pagamento ate ") + data(t.DataAbatimento);
        linhas.append(linha);
    }
    struct Desconto
    {
        TipoDesconto tipo;
        Currency valor;
        QDate data;
    };
    for (const Desconto &d : {Desconto{t.tipoDesconto, t.ValorDesconto, t.DataDesconto},
                              Desconto{t.TipoDesconto2, t.ValorDesconto2, t.DataDesconto2},
                              Desconto{t.TipoDesconto3, t.ValorDesconto3, t.DataDesconto3}}) {
        if (d.valor.isZero())
            continue;
        // Percentage types are turned into money, so the text shows an amount in every case: 2
        // percent of a 150.00 document is announced as 3.00.
        Currency a = d.valor;
        if (d.tipo == TipoDesconto::tdPercentualAteDataInformada
            || d.tipo == TipoDesconto::tdPercentualSobreValorNominalDiaCorrido
            || d.tipo == TipoDesconto::tdPercentualSobreValorNominalDiaUtil)
            a = ArredondaABNT(d.valor * t.ValorDocumento() / 100);
        const QString base = QStringLiteral("Conceder desconto de ") + reais(a);
        const QString ateData = d.data.isValid() ? base + QStringLiteral(" para pagamento até ") + data(d.data) : QString();
        const QString corrido = base + QStringLiteral(" por dia de antecipação corrido.");
        const QString util = base + QStringLiteral(" por dia de antecipação útil.");
        QString linha;
        switch (d.tipo) {
        // A value under this type is still announced: up to its date if there is one, else, when
        // positive, as an amount per calendar day of advance.
        case TipoDesconto::tdNaoConcederDesconto:
            linha = !ateData.isEmpty() ? ateData : (a > Currency() ? corrido : QString());
            break;
        case TipoDesconto::tdValorFixoAteDataInformada:
        case TipoDesconto::tdPercentualAteDataInformada:
            linha = ateData;
            break;
        case TipoDesconto::tdValorAntecipacaoDiaCorrido:
        case TipoDesconto::tdPercentualSobreValorNominalDiaCorrido:
            linha = corrido;
            break;
        case TipoDesconto::tdValorAntecipacaoDiaUtil:
        case TipoDesconto::tdPercentualSobreValorNominalDiaUtil:
            linha = util;
            break;
        case TipoDesconto::tdCancelamentoDesconto:
            break;
        }
        linhas.append(linha);
    }
    if (t.ValorMoraJuros != 0) {
        // A title with a positive rate but an exempt type takes its type from the bank's code: "2"
        // or "B" is monthly, "1" a daily amount. The result is written back to the title, so it
        // remains after this call.
        if (!t.CodigoMora().isEmpty() && t.CodigoMoraJuros == CodigoJuros::cjIsento && t.ValorMoraJuros > 0) {
            if (t.CodigoMora() == u"2" || t.CodigoMora() == u"B")
                t.CodigoMoraJuros = CodigoJuros::cjTaxaMensal;
            else if (t.CodigoMora() == u"1")
                t.CodigoMoraJuros = CodigoJuros::cjValorDia;
        }
        // Up to 15 significant digits without trailing zeros: 2.5 prints as "2,5" and 1.0 as "1".
        const QString numero = QString::number(t.ValorMoraJuros, 'g', 15).replace(u'.', u',');
        QString taxa;
        switch (t.CodigoMoraJuros) {
        case CodigoJuros::cjValorDia: taxa = reais(Currency::fromDouble(t.ValorMoraJuros)) + QStringLiteral(" por dia"); break;
        case CodigoJuros::cjTaxaMensal: taxa = numero + QStringLiteral("% ao mês"); break;
        case CodigoJuros::cjValorMensal: taxa = reais(Currency::fromDouble(t.ValorMoraJuros)) + QStringLiteral(" por mês"); break;
        case CodigoJuros::cjTaxaDiaria: taxa = numero + QStringLiteral("% ao dia"); break;
        case CodigoJuros::cjIsento: break;
        }
        QString quando;
        if (t.DataMoraJuros.isValid())
            quando = t.DataMoraJuros == t.Vencimento() ? QStringLiteral("após o vencimento")
                                                       : QStringLiteral("a partir de ") + data(t.DataMoraJuros);
        linhas.append(QStringLiteral("Cobrar juros de %1 de atraso para pagamento %2.").arg(taxa, quando));
    }
    if (t.PercentualMulta != 0) {
        // A missing penalty date, or one not later than the due date, reads as after the due date.
        const QString quando = (!t.DataMulta.isValid() || t.DataMulta <= t.Vencimento())
                                   ? QStringLiteral("após o vencimento")
                                   : QStringLiteral("a partir de ") + data(t.DataMulta);
        const QString v = Currency::fromDouble(Arredonda(t.PercentualMulta, 4)).toString(2);
        if (t.MultaValorFixo)
            linhas.append(QStringLiteral("Cobrar multa de R$ %1 para pagamento %2.").arg(v, quando));
        else
            linhas.append(QStringLiteral("Cobrar multa de %1%2  para pagamento %3.").arg(v, QStringLiteral("%"), quando));
    }
    if (t.DataLimitePagto.isValid()) {
        // A limit on or before the due date gives the plain refusal. Later ones give the distance:
        // due 10 May with limit 9 June prints 30 days.
        if (!(t.Vencimento() < t.DataLimitePagto))
            linhas.append(QStringLiteral("Não Receber após o Vencimento."));
        else
            linhas.append(QStringLiteral("Não Receber após %1 dias do vencimento.")
                              .arg(t.Vencimento().daysTo(t.DataLimitePagto)));
    }
}

namespace {
// A bank's refusal names the title it stopped at, unless it already does.
void escreverTitulo(Titulo &t, const std::function<void()> &escrever, Remessa &r)
{
    try {
        escrever();
    } catch (const Error &e) {
        const QString quem = t.identificacao();
        // The bare rethrow keeps the bank's own error untouched; otherwise the new one carries
        // over its detail.
        if (e.message().contains(quem))
            throw;
        throw Error(QStringLiteral("No %1: %2 Nenhum arquivo foi gravado.").arg(quem, e.message()), e.detail());
    }
    // Reached only when the bank wrote the title's records without throwing.
    r.tituloEscrito(t);
}
} // namespace

// Returns the file's name and bytes without writing the file. A refusal at any title abandons the
// whole run, so no partial remittance comes out.
Boleto::ArquivoDeRemessa Boleto::GerarRemessaStream(int numeroRemessa)
{
    if (m_titulos.empty())
        throw Error(QStringLiteral("Lista de Boletos está vazia"));
    ChecarDadosObrigatorios();
    if (m_banco->Numero() == 77) {
        // That bank names its files by the remittance number itself.
        NumeroArquivo = numeroRemessa;
        NomeArqRemessa.clear();
    }
    // Only the flag of the layout in use is looked at, before a name is worked out or a record
    // written.
    if (layoutRemessa == LayoutRemessa::c240 ? !m_banco->perfil().aceita240 : !m_banco->perfil().aceita400)
        throw Error(m_banco->MensagemDeLayoutRecusado(layoutRemessa));
    ArquivoDeRemessa arquivo;
    arquivo.nome = NomeArqRemessa.isEmpty() ? m_banco->CalcularNomeArquivoRemessa()
                                            : ArquivoNaPasta(pastaDeRemessa(), NomeArqRemessa);

    // The writers work on copies: what a bank rewrites in a title while
    // writing its records stays out of the caller's list.
    std::vector<Titulo> copias;
    copias.reserve(m_titulos.size());
    for (const auto &t : m_titulos)
        copias.push_back(*t);

    // The clock is read once, so all records of the run share the same date and time.
    Remessa r(*this, *m_banco, layoutRemessa, m_relogio->now());
    if (layoutRemessa == LayoutRemessa::c240) {
        m_banco->GerarRegistroHeader240(numeroRemessa, r);
        // The header is written first and the counters restarted after it, so the titles begin
        // from zero. The trailer must come last, after every title has been counted.
        r.zerarContadores();
        for (Titulo &t : copias)
            escreverTitulo(t, [&] { m_banco->GerarRegistroTransacao240(t, r); }, r);
        m_banco->GerarRegistroTrailler240(r);
    } else {
        m_banco->GerarRegistroHeader400(numeroRemessa, r);
        r.zerarContadores();
        for (Titulo &t : copias)
            escreverTitulo(t, [&] { m_banco->GerarRegistroTransacao400(t, r); }, r);
        m_banco->GerarRegistroTrailler400(r);
    }

    QString texto;
    for (const QString &linha : r.linhas())
        texto += (RemoveAcentosArqRemessa ? Texto::semAcentos(linha) : linha) + QStringLiteral("\r\n");
    // Windows-1252 uses one byte per character, which keeps the fixed columns of the records
    // aligned in the file.
    QStringEncoder cp1252("windows-1252");
    arquivo.conteudo = cp1252.encode(texto);
    // Meaningful only after the assignment above, as that is where the text is really converted.
    if (cp1252.hasError())
        throw Error(QStringLiteral("O arquivo de remessa tem caracteres que o código de página Windows-1252 não "
                                   "representa. Nenhum arquivo foi gravado."));
    return arquivo;
}

// A short write counts as failure, and the flush brings out a full disk before success is
// reported. The file ends closed, ready to be renamed, with access for its owner alone.
bool Boleto::ArquivoDeRemessa::gravarEm(QTemporaryFile &saida) const
{
    if (!saida.open() || saida.write(conteudo) != conteudo.size() || !saida.flush())
        return false;
    saida.close();
    return saida.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

QString Boleto::GerarRemessa(int numeroRemessa)
{
    // Checked here as well as in GerarRemessaStream, so that a run refused for these reasons does
    // not create the folder.
    if (m_titulos.empty())
        throw Error(QStringLiteral("Lista de Boletos está vazia"));
    ChecarDadosObrigatorios();
    const QString pasta = pastaDeRemessa();
    QDir().mkpath(pasta);
    // This test, not the result of mkpath, decides: it also catches an ordinary file standing
    // where the folder should be.
    if (!QFileInfo(pasta).isDir())
        throw Error(QStringLiteral("Diretório inválido:\r\n") + pasta);
    const ArquivoDeRemessa arquivo = GerarRemessaStream(numeroRemessa);
    if (QFileInfo::exists(arquivo.nome))
        throw Error(QStringLiteral("Já existe o arquivo de remessa %1. Uma remessa nunca substitui outra: informe "
                                   "outro nome ou mova o arquivo já enviado ao banco.")
                        .arg(arquivo.nome));
    // Written whole under a temporary name, then given its name only if no
    // file has it: a file of the same name made meanwhile (another run,
    // another station on the same folder) is never replaced, and a failed
    // write leaves nothing behind.
    QTemporaryFile saida(pasta + QStringLiteral("/.remessa-XXXXXX"));
    if (!arquivo.gravarEm(saida))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo de remessa %1: %2").arg(arquivo.nome, saida.errorString()));
    // QFile::rename refuses to overwrite an existing file, which makes it the deciding check; the
    // earlier exists() only gives the answer sooner. The temporary file is in the remittance
    // folder, so this is normally a plain rename.
    if (!QFile::rename(saida.fileName(), arquivo.nome)) {
        if (QFileInfo::exists(arquivo.nome))
            throw Error(QStringLiteral("Já existe o arquivo de remessa %1. Uma remessa nunca substitui outra: informe "
                                       "outro nome ou mova o arquivo já enviado ao banco.")
                            .arg(arquivo.nome));
        throw Error(QStringLiteral("Não foi possível gravar o arquivo de remessa %1.").arg(arquivo.nome));
    }
    // Left on until the rename has succeeded, so that each throw above makes the destructor delete
    // the temporary file.
    saida.setAutoRemove(false);
    return arquivo.nome;
}

} // namespace vx::boleto

