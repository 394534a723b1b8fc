/*
 * Fills three datasets from the attached boleto (bank, beneficiary and one row per title) and
 * turns them into laid-out pages, either through a layout built in C++ or through a FastReport
 * template read from a file or from text. Both Imprimir overloads and PreparedReport run
 * ChecarImpressao and then meet in preparar, which picks the template, refills the datasets and
 * builds the document, in that order. The template choice lives in m_modelo and m_lido, and
 * exactly one of them is set once CarregaFastReportFile returns. Layout callbacks read the
 * datasets by reference, so the component must stay alive until the document is built.
 */
#include "boleto/engine/print/BoletoFCFR.h"

#include "boleto/engine/print/CamposDoBoleto.h"
#include "boleto/engine/print/GradeDoBoleto.h"
#include "boleto/engine/print/SaidaDoBoleto.h"
#include "core/report/ModelosEmbutidos.h"
#include "core/util/Error.h"
#include "fiscal/nfse/print/MontagemFR.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <QFileInfo>
#include <QIODevice>

#include <cmath>

namespace vx::boleto {

using namespace Qt::StringLiterals;
using vx::report::TCampoFR;
using vx::report::TTipoCampoFR;

namespace {

constexpr auto S = TTipoCampoFR::ftString;
constexpr auto I = TTipoCampoFR::ftInteger;
constexpr auto F = TTipoCampoFR::ftFloat;
constexpr auto D = TTipoCampoFR::ftDateTime;

// Layouts look fields up by these names, so renaming one also means changing the por call that
// fills it and the layouts that read it.
QList<TCampoFR> camposBanco()
{
    return {{u"Numero"_s, S, 20}, {u"Digito"_s, S, 1}, {u"Nome"_s, S, 100}, {u"DirLogo"_s, S, 254},
            {u"OrientacoesBanco"_s, S, 254}, {u"CIP"_s, S, 3}};
}

// CNPJCPF has room for a masked CNPJ such as 12.345.678/0001-99, which is 18 characters, and CEP
// for the 9 of 12345-678. ResponEmissao and TipoInscricao hold enum values as integers.
QList<TCampoFR> camposCedente()
{
    return {{u"Nome"_s, S, 100},        {u"CodigoCedente"_s, S, 20}, {u"CodigoTransmissao"_s, S, 20},
            {u"Agencia"_s, S, 5},       {u"AgenciaDigito"_s, S, 2},  {u"Conta"_s, S, 20},
            {u"ContaDigito"_s, S, 2},   {u"Modalidade"_s, S, 20},    {u"Convenio"_s, S, 20},
            {u"ResponEmissao"_s, I, 0}, {u"CNPJCPF"_s, S, 18},       {u"TipoInscricao"_s, I, 0},
            {u"Logradouro"_s, S, 100},  {u"NumeroRes"_s, S, 10},     {u"Complemento"_s, S, 100},
            {u"Bairro"_s, S, 100},      {u"Cidade"_s, S, 100},       {u"UF"_s, S, 2},
            {u"CEP"_s, S, 9},           {u"Telefone"_s, S, 15}};
}

// The payer and the guarantor are flattened into this one row with the prefixes Sacado_ and
// Sacado_Avalista_, so a layout needs no second dataset to print a title's parties.
QList<TCampoFR> camposTitulo()
{
    // Money as exact decimals kept in a double of the dataset: the values
    // have at most four decimals, which a double holds exactly enough to print.
    return {{u"NossoNum"_s, S, 100},
            {u"CodCedente"_s, S, 100},
            {u"CodBarras"_s, S, 100},
            {u"LinhaDigitavel"_s, S, 100},
            {u"TipoDoc"_s, S, 10},
            {u"Vencimento"_s, D, 0},
            {u"DataDocumento"_s, D, 0},
            {u"NumeroDocumento"_s, S, 20},
            {u"TotalParcelas"_s, I, 0},
            {u"Parcela"_s, I, 0},
            {u"EspecieDoc"_s, S, 10},
            {u"EspecieMod"_s, S, 10},
            {u"UsoBanco"_s, S, 4},
            {u"Aceite"_s, S, 3},
            {u"DataProcessamento"_s, D, 0},
            {u"NossoNumero"_s, S, 20},
            {u"Carteira"_s, S, 20},
            {u"ValorDocumento"_s, F, 18},
            {u"LocalPagamento"_s, S, 100},
            {u"ValorMoraJuros"_s, F, 18},
            {u"ValorDesconto"_s, F, 18},
            {u"ValorAbatimento"_s, F, 18},
            {u"DataMoraJuros"_s, D, 0},
            {u"DataDesconto"_s, D, 0},
            {u"DataAbatimento"_s, D, 0},
            {u"DataProtesto"_s, D, 0},
            {u"PercentualMulta"_s, F, 0},
            {u"Mensagem"_s, S, 600},
            {u"OcorrenciaOriginal"_s, I, 0},
            {u"Instrucao1"_s, S, 300},
            {u"Instrucao2"_s, S, 300},
            {u"Instrucao3"_s, S, 300},
            {u"TextoLivre"_s, S, 2000},
            {u"Asbace"_s, S, 40},
            {u"EMV"_s, S, 500},
            {u"ArquivoLogoEmp"_s, S, 300},
            {u"Sacado_NomeSacado"_s, S, 100},
            {u"Sacado_CNPJCPF"_s, S, 18},
            {u"Sacado_Logradouro"_s, S, 100},
            {u"Sacado_Complemento"_s, S, 100},
            {u"Sacado_Numero"_s, S, 10},
            {u"Sacado_Bairro"_s, S, 100},
            {u"Sacado_Cidade"_s, S, 100},
            {u"Sacado_UF"_s, S, 2},
            {u"Sacado_CEP"_s, S, 9},
            {u"Sacado_Fone"_s, S, 100},
            {u"Sacado_Avalista"_s, S, 100},
            {u"Sacado_Avalista_Nome"_s, S, 100},
            {u"Sacado_Avalista_CNPJCPF"_s, S, 18},
            {u"Sacado_Avalista_Logradouro"_s, S, 100},
            {u"Sacado_Avalista_Numero"_s, S, 10},
            {u"Sacado_Avalista_Complemento"_s, S, 100},
            {u"Sacado_Avalista_Bairro"_s, S, 100},
            {u"Sacado_Avalista_Cidade"_s, S, 100},
            {u"Sacado_Avalista_UF"_s, S, 2},
            {u"Sacado_Avalista_CEP"_s, S, 9}};
}

// Text fields are cut to their size.
void por(vx::report::TDataSetFR &ds, const QString &campo, const QVariant &valor)
{
    // Only a QString in a string field with a positive size is shortened, so a 25-character
    // NossoNumero keeps its first 20. Numbers, dates, empty values and names that Campo does not
    // find go to Set unchanged.
    const TCampoFR *c = ds.Campo(campo);
    if (c && c->Tipo == S && c->Tamanho > 0 && valor.typeId() == QMetaType::QString)
        ds.Set(campo, valor.toString().left(c->Tamanho));
    else
        ds.Set(campo, valor);
}

QVariant dataHora(const QDate &d)
{
    // An invalid date becomes an empty QVariant, so layouts see a missing value. A valid one gets
    // the start of its day because the fields are ftDateTime.
    return d.isValid() ? QVariant(d.startOfDay()) : QVariant();
}

QString txt(const vx::report::TDataSetFR &ds, const vx::report::Context &ctx, const char *campo)
{
    // The row comes from the layout pass, so the same callback yields a different title each time
    // the band is repeated.
    return ds.Texto(QString::fromLatin1(campo), ctx.row());
}

// "BoletoPIX.fr3": the PIX area on top and the compensation form under it,
// designed from the datasets alone.
std::unique_ptr<vx::report::Report> boletoPix(const BoletoFCFR &c)
{
    using vx::report::Context;
    auto r = std::make_unique<vx::report::Report>(vx::report::PageSetup::a4());
    r->page().setMargins(c.MargemEsquerda, c.MargemSuperior, c.MargemDireita, c.MargemInferior);
    // The title rows drive the Detail band, one pass per title. The bank and the beneficiary have
    // a single row each and are read without a row number.
    r->setDataSource(c.Titulo().Fonte());
    const auto &b = c.Banco();
    const auto &ce = c.Cedente();
    const auto &t = c.Titulo();
    vx::report::Band &d = r->addBand(vx::report::BandKind::Detail, u"Titulo"_s, 150);
    // Each title closes its page, so two boletos do not share a sheet.
    d.setNewPageAfter(true);
    // For text that depends on the data: fn is called while the report is built, with the current
    // row in its context. Callers pass only the horizontal alignment, since the top alignment is
    // added here.
    auto lab = [&](QRectF rc, double pt, bool bold, vx::report::TextFn fn, Qt::Alignment a = Qt::AlignLeft) -> vx::report::Label & {
        vx::report::Label &l = d.addLabel(rc, std::move(fn));
        l.setFont(GradeDoBoleto::fonte(pt, bold)).setAlignment(a | Qt::AlignTop).setWordWrap(true);
        return l;
    };
    // For captions that are the same on each title, hence a finished string instead of a callback.
    auto fixo = [&](QRectF rc, const QString &s, double pt = 6) {
        d.addLabel(rc, s).setFont(GradeDoBoleto::fonte(pt)).setAlignment(Qt::AlignLeft | Qt::AlignTop);
    };
    // PreencherDataSets stores the bank number zero-padded, so "001" goes back to 1 here. One load
    // serves the whole report because all titles belong to the same bank.
    QImage logo;
    c.CarregaLogo(logo, b.Texto(u"Numero"_s).toInt());
    d.addImage({10, 2, 38, 9}).setImage(logo).setName(u"Logo_1"_s);
    lab({50, 3, 22, 8}, 16, true, [&b](const Context &) { return b.Texto(u"Numero"_s) + u'-' + b.Texto(u"Digito"_s); });
    lab({75, 4, 125, 6}, 11, true, [&t](const Context &x) { return txt(t, x, "LinhaDigitavel"); }, Qt::AlignRight);
    fixo({10, 13, 100, 5}, u"Pague esta cobrança com PIX"_s, 11);
    lab({10, 19, 150, 5}, 9, true, [&ce](const Context &) { return ce.Texto(u"Nome"_s); });
    lab({10, 24, 150, 4}, 8, false, [&ce](const Context &) { return ce.Texto(u"CNPJCPF"_s); });
    lab({10, 29, 150, 12}, 6.5, false, [&t](const Context &x) { return txt(t, x, "EMV"); });
    vx::report::QrCodeControl &q = d.addQrCode({170, 12, 28, 28});
    q.setName(u"ImgEmvQrcode"_s);
    q.setQuietZone(1);
    // The code is trimmed both here and in the visibility test below, so one made only of blanks
    // counts as missing and draws no symbol.
    q.setData([&t](const Context &x) { return txt(t, x, "EMV").trimmed(); });
    q.setVisibleWhen([&t](const Context &x) { return !txt(t, x, "EMV").trimmed().isEmpty(); });
    d.addLine({10, 44}, {200, 44}, 0.2).setStyle(Qt::DotLine);
    // No height is stored because all cells are 8 high: the rows at y 46, 54 and 62 end at 70,
    // where the instructions box begins. leg holds accented captions and goes through fromUtf8,
    // while campo is a plain ASCII field name.
    struct Celula { double x, y, w; const char *leg; const char *campo; };
    const Celula cel[] = {
        {10, 46, 140, "Local de Pagamento", "LocalPagamento"}, {150, 46, 50, "Vencimento", "Vencimento"},
        {10, 54, 140, "Pagador", "Sacado_NomeSacado"},       {150, 54, 50, "Nosso Número", "NossoNum"},
        {10, 62, 70, "Número do Documento", "NumeroDocumento"}, {80, 62, 70, "Agência / Código Beneficiário", "CodCedente"},
        {150, 62, 50, "( = ) Valor do Documento", "ValorDocumento"}};
    for (const Celula &e : cel) {
        // The caption takes 3 units from 0.3 below the top edge, and the value takes 5 from 3
        // below it, so 3 + 5 fills the 8. The 0.8 inset on both sides leaves 138.4 of text width
        // in a cell of 140.
        d.addBox({e.x, e.y, e.w, 8}).setBorderMm(0.15);
        fixo({e.x + 0.8, e.y + 0.3, e.w - 1.6, 3}, QString::fromUtf8(e.leg));
        // Captured by value below, since this string dies with the loop turn while the callback
        // runs later, in build().
        const QString campo = QString::fromLatin1(e.campo);
        lab({e.x + 0.8, e.y + 3, e.w - 1.6, 5}, 8, false, [&t, campo](const Context &x) {
            const QVariant v = t.Valor(campo, x.row());
            // The variant's own type picks the format: dates lose their time, doubles print as
            // money and the rest prints as text. An empty Vencimento matches neither test and
            // comes out blank.
            if (v.typeId() == QMetaType::QDateTime)
                return v.toDateTime().date().toString(u"dd/MM/yyyy"_s);
            if (v.typeId() == QMetaType::Double)
                return vx::Currency::fromDouble(v.toDouble()).toString(2, true);
            return v.toString();
        });
    }
    d.addBox({10, 70, 190, 26}).setBorderMm(0.15);
    fixo({10.8, 70.3, 150, 3}, u"Instruções (Texto de responsabilidade do beneficiário.)"_s);
    // Mensagem already holds its lines joined with CR LF, and lab turns on word wrap for those
    // wider than the box.
    lab({10.8, 73.5, 188, 22}, 7.5, false, [&t](const Context &x) { return txt(t, x, "Mensagem"); });
    // Interleaved 2 of 5 encodes digits in pairs, so the bar code text must have an even number of
    // digits and nothing else.
    vx::report::BarcodeControl &bar = d.addBarcode({15, 100, 114.3, 15.3}, vx::barcode::Symbology::Interleaved2of5);
    bar.setWideRatio(3).setQuietZoneMm(1);
    bar.setData([&t](const Context &x) { return txt(t, x, "CodBarras"); });
    return r;
}

// Ties the file name that selects a built-in layout to the function that builds it. montar needs a
// component whose datasets are already filled, because the bank number for the logo is read while
// the report is being put together, not later in a callback.
struct Modelo
{
    QString arquivo;
    std::unique_ptr<vx::report::Report> (*montar)(const BoletoFCFR &);
};

const QList<Modelo> &modelos()
{
    // A new built-in layout is a new row here. ModelosEmbutidos lists the names in the same order,
    // so a position found in that list is a valid index into this one.
    static const QList<Modelo> m{{u"BoletoPIX.fr3"_s, &boletoPix}};
    return m;
}

} // namespace

BoletoFCFR::BoletoFCFR()
{
    // The fields have to be defined before a row is filled, because por asks the dataset for a
    // field's type and size.
    m_banco.DefinirCampos(camposBanco());
    m_cedente.DefinirCampos(camposCedente());
    m_titulo.DefinirCampos(camposTitulo());
}

QStringList BoletoFCFR::ModelosEmbutidos()
{
    QStringList l;
    for (const Modelo &m : modelos())
        l << m.arquivo;
    return l;
}

bool BoletoFCFR::CarregaFastReportFile()
{
    // Both choices are cleared first, so a throw further down cannot leave the template of an
    // earlier run selected.
    m_modelo = -1;
    m_lido.reset();
    const QString nome = FastReportFile.trimmed();
    if (nome.isEmpty())
        throw Error(u"Caminho ou o arquivo de impressão do boleto não assinalado."_s);
    const QStringList embutidos = ModelosEmbutidos();
    // Upper-casing lets names ending in .fr3 and .FR3 both count as files.
    if (FastReportFile.toUpper().contains(u".FR3"_s)) {
        // Built-in names are tried before the disk, so a match needs no file to exist. Only a miss
        // goes on to QFileInfo.
        m_modelo = vx::report::procurarModeloEmbutido(embutidos, nome);
        if (m_modelo >= 0)
            return true;
        if (!QFileInfo(nome).isFile())
            throw Error(u"Caminho do arquivo de impressão do boleto \"%1\" inválido."_s.arg(FastReportFile));
        QFile arquivo(nome);
        if (!arquivo.open(QIODevice::ReadOnly))
            throw Error(u"O arquivo de impressão do boleto \"%1\" não pôde ser aberto: %2."_s.arg(
                nome, arquivo.errorString()));
        // The reader's message is kept and wrapped with the file name, so the user learns which
        // template failed and why.
        try {
            m_lido = vx::nfse::fr::TModeloFR::Ler(arquivo.readAll());
        } catch (const Error &e) {
            throw Error(u"O arquivo de impressão do boleto \"%1\" não é um modelo válido: %2"_s.arg(nome, e.message()));
        }
        m_lido->Arquivo = nome;
        return true;
    }
    // Anything else is the template's own text; it has no file name.
    m_lido = vx::nfse::fr::TModeloFR::Ler(FastReportFile.toUtf8());
    return false;
}

void BoletoFCFR::AdicionarTitulo(int indice)
{
    const Boleto &b = boletoLigado();
    // This helper formats through the bank's rules and keeps the bar code once built, so CodBarras
    // and LinhaDigitavel below come from the same value.
    const CamposDoBoleto c(*this, b, indice);
    const vx::boleto::Titulo &t = b.titulo(indice);
    auto &ds = m_titulo;
    // Opens the row that the por calls write to; Post at the end closes it.
    ds.Append();
    // NossoNum is the number as the bank's rules print it, whereas NossoNumero further down is the
    // one the title itself holds.
    por(ds, u"NossoNum"_s, c.NossoNumero());
    por(ds, u"CodCedente"_s, c.CodigoCedente());
    por(ds, u"CodBarras"_s, c.CodigoBarras());
    por(ds, u"LinhaDigitavel"_s, c.LinhaDigitavel());
    por(ds, u"TipoDoc"_s, b.cedente().TipoInscricao == Pessoa::pFisica ? u"CPF: "_s : u"CNPJ: "_s);
    por(ds, u"Vencimento"_s, dataHora(t.Vencimento()));
    por(ds, u"DataDocumento"_s, dataHora(t.DataDocumento));
    por(ds, u"NumeroDocumento"_s, t.NumeroDocumento);
    por(ds, u"TotalParcelas"_s, t.TotalParcelas());
    por(ds, u"Parcela"_s, t.Parcela());
    por(ds, u"EspecieDoc"_s, t.EspecieDoc);
    por(ds, u"EspecieMod"_s, t.EspecieMod);
    por(ds, u"UsoBanco"_s, t.UsoBanco);
    por(ds, u"Aceite"_s, c.Aceite());
    // Already a date with a time, so it bypasses dataHora and keeps its hour.
    por(ds, u"DataProcessamento"_s, t.DataProcessamento.isValid() ? QVariant(t.DataProcessamento) : QVariant());
    por(ds, u"NossoNumero"_s, t.NossoNumero());
    por(ds, u"Carteira"_s, c.Carteira());
    por(ds, u"ValorDocumento"_s, t.ValorDocumento().toDouble());
    por(ds, u"LocalPagamento"_s, t.LocalPagamento);
    // Rounded to four decimals: 0.123456 becomes 1234.56, then 1235, then 0.1235.
    por(ds, u"ValorMoraJuros"_s, std::round(t.ValorMoraJuros * 10000.0) / 10000.0);
    por(ds, u"ValorDesconto"_s, t.ValorDesconto.toDouble());
    por(ds, u"ValorAbatimento"_s, t.ValorAbatimento.toDouble());
    por(ds, u"DataMoraJuros"_s, dataHora(t.DataMoraJuros));
    por(ds, u"DataDesconto"_s, dataHora(t.DataDesconto));
    por(ds, u"DataAbatimento"_s, dataHora(t.DataAbatimento));
    por(ds, u"DataProtesto"_s, dataHora(t.DataProtesto()));
    por(ds, u"PercentualMulta"_s, t.PercentualMulta);
    // Includes the standard messages as well as the title's own. Text beyond the field's 600
    // characters is cut by por.
    por(ds, u"Mensagem"_s, c.Instrucoes().join(u"\r\n"_s));
    // The occurrence's ordinal, as the remittance writers number them.
    por(ds, u"OcorrenciaOriginal"_s, int(t.OcorrenciaOriginal.Tipo));
    por(ds, u"Instrucao1"_s, t.Instrucao1);
    por(ds, u"Instrucao2"_s, t.Instrucao2);
    por(ds, u"Instrucao3"_s, t.Instrucao3);
    por(ds, u"TextoLivre"_s, t.TextoLivre);
    // Only a bank whose row offers its check key to templates fills it.
    por(ds, u"Asbace"_s, b.banco().ChaveASBACEParaModelos(t));
    por(ds, u"EMV"_s, t.QrCode.emv);
    por(ds, u"ArquivoLogoEmp"_s, t.ArquivoLogoEmp);
    const Sacado &s = t.sacado;
    const SacadoAvalista &a = s.Avalista;
    // The guarantor's name goes in twice, as Sacado_Avalista and as Sacado_Avalista_Nome, so a
    // template can use either field.
    const std::pair<const char *, QString> sacado[] = {
        {"Sacado_NomeSacado", s.NomeSacado}, {"Sacado_CNPJCPF", s.CNPJCPF}, {"Sacado_Logradouro", s.Logradouro},
        {"Sacado_Complemento", s.Complemento}, {"Sacado_Numero", s.Numero}, {"Sacado_Bairro", s.Bairro},
        {"Sacado_Cidade", s.Cidade}, {"Sacado_UF", s.UF}, {"Sacado_CEP", s.CEP}, {"Sacado_Fone", s.Fone},
        {"Sacado_Avalista", a.NomeAvalista}, {"Sacado_Avalista_Nome", a.NomeAvalista},
        {"Sacado_Avalista_CNPJCPF", a.CNPJCPF}, {"Sacado_Avalista_Logradouro", a.Logradouro},
        {"Sacado_Avalista_Numero", a.Numero}, {"Sacado_Avalista_Complemento", a.Complemento},
        {"Sacado_Avalista_Bairro", a.Bairro}, {"Sacado_Avalista_Cidade", a.Cidade}, {"Sacado_Avalista_UF", a.UF},
        {"Sacado_Avalista_CEP", a.CEP}};
    for (const auto &[campo, valor] : sacado)
        por(ds, QString::fromLatin1(campo), valor);
    ds.Post();
}

void BoletoFCFR::PreencherDataSets()
{
    const Boleto &b = boletoLigado();
    const BankRules &banco = b.banco();
    // Each dataset goes through the same order: Recriar, Append, the values, then Post.
    m_banco.Recriar();
    m_banco.Append();
    // Padded to three places, so bank 1 is stored as "001".
    por(m_banco, u"Numero"_s, u"%1"_s.arg(banco.Numero(), 3, 10, QChar(u'0')));
    // A check digit above 9 would not fit the one-character field and is stored as X, the same
    // rule as in CamposDoBoleto::CodigoBanco.
    por(m_banco, u"Digito"_s, banco.Digito() > 9 ? u"X"_s : QString::number(banco.Digito()));
    por(m_banco, u"Nome"_s, banco.Nome());
    por(m_banco, u"DirLogo"_s, DirLogo());
    por(m_banco, u"OrientacoesBanco"_s, banco.OrientacoesBanco.join(u"\r\n"_s));
    por(m_banco, u"CIP"_s, banco.CIP);
    m_banco.Post();
    const vx::boleto::Cedente &c = b.cedente();
    m_cedente.Recriar();
    m_cedente.Append();
    // The bank's rule for CodigoCedente takes a title, so this single row uses the first one. The
    // value worked out per title is CodCedente in the title rows.
    const std::pair<const char *, QString> ced[] = {
        {"Nome", c.Nome}, {"CodigoCedente", banco.MontarCampoCodigoCedente(b.titulo(0))},
        {"CodigoTransmissao", c.CodigoTransmissao}, {"Agencia", c.Agencia()}, {"AgenciaDigito", c.AgenciaDigito},
        {"Conta", c.Conta()}, {"ContaDigito", c.ContaDigito}, {"Modalidade", c.Modalidade}, {"Convenio", c.Convenio},
        {"CNPJCPF", c.CNPJCPF()}, {"Logradouro", c.Logradouro}, {"NumeroRes", c.NumeroRes},
        {"Complemento", c.Complemento}, {"Bairro", c.Bairro}, {"Cidade", c.Cidade}, {"UF", c.UF}, {"CEP", c.CEP},
        {"Telefone", c.Telefone}};
    for (const auto &[campo, valor] : ced)
        por(m_cedente, QString::fromLatin1(campo), valor);
    por(m_cedente, u"ResponEmissao"_s, int(c.responEmissao));
    por(m_cedente, u"TipoInscricao"_s, int(c.TipoInscricao));
    m_cedente.Post();
    m_titulo.Recriar();
    // A negative index means all titles. Zero or more selects one title, so 0 prints only the
    // first.
    if (IndiceImprimirIndividual() < 0) {
        for (int i = 0; i < b.quantidadeDeTitulos(); ++i)
            AdicionarTitulo(i);
    } else {
        AdicionarTitulo(IndiceImprimirIndividual());
    }
}

vx::report::Document BoletoFCFR::preparar()
{
    // Resolved before the datasets are filled, so a wrong name or an unreadable template fails
    // before that work is done.
    CarregaFastReportFile();
    PreencherDataSets();
    // montarLido takes its model by value, so its edits leave m_lido as it was read. When m_lido
    // is empty, m_modelo is a valid position, because CarregaFastReportFile throws rather than
    // return without a choice.
    vx::report::Document doc = m_lido ? montarLido(*m_lido) : modelos()[m_modelo].montar(*this)->build();
    doc.info.title = u"Boleto"_s;
    doc.info.subject = u"Boleto"_s;
    doc.info.keywords = u"Boleto"_s;
    doc.info.author = SoftwareHouse;
    // With an empty SoftwareHouse the creator that the build produced stays, while the author is
    // left empty.
    doc.info.creator = SoftwareHouse.isEmpty() ? doc.info.creator : SoftwareHouse;
    // A preparation that yields nothing is an error, never a silent no-op.
    if (doc.pages.isEmpty())
        throw Error(u"O modelo \"%1\" não gerou nenhuma página."_s.arg(FastReportFile));
    return doc;
}

vx::report::Document BoletoFCFR::montarLido(vx::nfse::fr::TModeloFR modelo) const
{
    // The picture "ImgEmvQrcode" carries each title's PIX code: drawn as the
    // QR code of the trimmed code, and nothing for a title without one.
    if (vx::nfse::fr::TObjetoFR *qr = modelo.Objeto(u"ImgEmvQrcode"_s)) {
        // Changing the class is what turns the picture placeholder into a bar code object. A
        // template without an object of this name is left alone.
        qr->Classe = u"TfrxBarcode2DView"_s;
        qr->Propriedades.insert(u"BarType"_s, u"bcCodeQR"_s);
        qr->Propriedades.insert(u"QuietZone"_s, u"1"_s);
        qr->Propriedades.insert(u"Expression"_s, u"Trim(<Titulo.\"EMV\">)"_s);
    }
    // "Logo_1" to "Logo_3" receive the bank's logo, as the built-in layout's own.
    QImage logo;
    CarregaLogo(logo, m_banco.Texto(u"Numero"_s).toInt());
    // Without a logo for the bank the template keeps the pictures it was designed with.
    if (!logo.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "PNG");
        // The picture is written as a length byte, a class name of that length and the PNG bytes,
        // all in upper-case hex. TPngImage has 9 letters, so the text starts with 0954506E67.
        const QString guardada = QString::fromLatin1((QByteArray(1, char(9)) + "TPngImage" + png).toHex().toUpper());
        for (const QString &nome : {u"Logo_1"_s, u"Logo_2"_s, u"Logo_3"_s}) {
            if (vx::nfse::fr::TObjetoFR *o = modelo.Objeto(nome)) {
                // Both links are removed so that the embedded picture is the only source left on
                // the object.
                o->Propriedades.remove(u"DataField"_s);
                o->Propriedades.remove(u"FileLink"_s);
                o->Propriedades.insert(u"Picture.PropData"_s, guardada);
            }
        }
    }
    vx::nfse::fr::TOpcoesMontagemFR opcoes;
    // Names match without regard to case, so "titulo" finds the dataset "Titulo"; an unknown name
    // gives nullptr. The pointers lead to members of this component, which keeps ownership.
    opcoes.DataSet = [this](const QString &nome) -> const vx::report::TDataSetFR * {
        for (const vx::report::TDataSetFR *ds : {&m_banco, &m_titulo, &m_cedente})
            if (ds->UserName().compare(nome, Qt::CaseInsensitive) == 0)
                return ds;
        return nullptr;
    };
    return vx::nfse::fr::MontarModeloFR(modelo, opcoes);
}

vx::report::Document BoletoFCFR::PreparedReport()
{
    // Mandatory data is checked ahead of the print settings, and a failure in either check comes
    // before a page is laid out.
    boletoLigado().ChecarDadosObrigatorios();
    ChecarImpressao();
    return preparar();
}

void BoletoFCFR::Imprimir()
{
    ChecarImpressao();
    const vx::report::Document doc = preparar();
    // The file filters return from inside the switch, so only fiNenhum goes on to the preview or
    // the printer.
    switch (Filtro) {
    case BoletoFCFiltro::fiPDF:
        SaidaDoBoleto::gravarPdf(doc, NomeArquivo(), PdfSenha);
        return;
    case BoletoFCFiltro::fiHTML:
        SaidaDoBoleto::gravarHtml(doc, NomeArquivo());
        return;
    case BoletoFCFiltro::fiJPG: {
        const QFileInfo f(NomeArquivo());
        // gravarJpeg gets the name without its suffix: for boleto.jpg the suffix has 3 letters, so
        // 4 characters including the dot are dropped and "boleto" remains.
        SaidaDoBoleto::gravarJpeg(doc, f.suffix().isEmpty() ? NomeArquivo() : NomeArquivo().chopped(f.suffix().size() + 1));
        return;
    }
    case BoletoFCFiltro::fiNenhum:
        break;
    }
    TelaDeImpressao &tela = telaParaImprimir();
    // ModoThread overrides the flags that need a user: even with MostrarPreview set, such a run
    // goes straight to printing, with the setup dialog and the progress window below switched off.
    if (MostrarPreview && !ModoThread) {
        tela.visualizar(doc, TituloPreview.isEmpty() ? doc.info.title : TituloPreview, NomeArquivo(), PdfSenha);
        return;
    }
    PedidoDeImpressao pedido;
    pedido.opcoes.printerName = Impressora;
    pedido.opcoes.copies = NumCopias();
    pedido.opcoes.jobName = TituloPreview.isEmpty() ? u"Boleto"_s : TituloPreview;
    pedido.dialogo = MostrarSetup && !ModoThread;
    pedido.progresso = MostrarProgresso && !ModoThread;
    pedido.desacompanhado = ModoThread;
    tela.imprimir(doc, pedido);
}

void BoletoFCFR::Imprimir(QIODevice &stream)
{
    // Runs before Filtro is changed, so the check still sees the caller's filter.
    ChecarImpressao(&stream);
    const BoletoFCFiltro antes = Filtro;
    // Puts Filtro back when the scope ends, also when preparar or the write throws, so the
    // caller's filter survives a stream export.
    struct Voltar { BoletoFCFiltro &f; BoletoFCFiltro v; ~Voltar() { f = v; } } voltar{Filtro, antes};
    Filtro = BoletoFCFiltro::fiPDF;
    const QByteArray bytes = SaidaDoBoleto::pdf(preparar(), PdfSenha);
    // A short write is an error as well, since it would leave a truncated PDF in the stream.
    if (stream.write(bytes) != bytes.size())
        throw Error(u"Erro ao gravar o PDF no fluxo de dados: %1"_s.arg(stream.errorString()));
}

} // namespace vx::boleto
