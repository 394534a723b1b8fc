/*
 * Keeps the counter sale in progress on disk as fixed-column text, with companion files beside it,
 * and rebuilds the sale from them after an interruption. Adding or cancelling a line reads the
 * whole line file, changes it in memory and replaces it through gravarLinhas, which also writes
 * the table code and complements held in the object's members. ExtrairItens drives the way back
 * and ends in Reescrever, which brings files and members in step with the sale. It belongs before
 * the first GravaItens or MarcarCancelado on a file left by an earlier run, since those write the
 * members over the companion files.
 */
#include "sales/counter/ArquivoDeItens.h"

#include "sales/counter/VendaDoPdv.h"

#include "core/util/Error.h"
#include "core/util/Files.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

namespace vx::sales {

namespace {

// Pads on the right, so the text stands at the left of its column. Longer text comes back uncut
// and would push the later fields out of place, so the caller cuts what can be too long, as
// FormatarLinha does with the description.
QString aDireita(const QString &t, int largura)
{
    return t.size() >= largura ? t : t + QString(largura - t.size(), u' ');
}

QString zeros(const QString &t, int largura)
{
    return t.size() >= largura ? t : QString(largura - t.size(), u'0') + t;
}

// The value times 10,000 as a whole number: what the reader divides back.
QString vezesDezMil(Currency v)
{
    // 2.5 becomes 25000 and, once zeros has filled the field, 0000000025000. No decimal separator
    // reaches the file, so reading it back depends on no locale.
    return QString::number(v.raw());
}

// An empty or non-numeric field throws instead of counting as 0, so a blanked price is not taken
// for a free item. `nome` just tells the error which field it was.
Currency deDezMil(const QString &campo, const char *nome)
{
    bool ok = false;
    const qint64 n = campo.trimmed().toLongLong(&ok);
    if (!ok)
        throw Error(QStringLiteral("Linha do arquivo Itens.sys ilegível: o campo %1 (\"%2\") não é um número.")
                        .arg(QLatin1String(nome), campo.trimmed()));
    return Currency::fromRaw(n);
}

QByteArray codificar(const QStringList &linhas)
{
    return LinhasEmWindows1252(linhas);
}

void gravarSeguro(const QString &pasta, const QString &caminho, const QByteArray &bytes)
{
    QDir().mkpath(pasta);
    GravaArquivoSeguro(caminho, bytes);
}

// A file that could not be restored, kept aside as "<name>.bad".
void separar(const QString &caminho)
{
    const QString defeituoso = caminho + QStringLiteral(".bad");
    // QFile::rename does not overwrite, so an earlier ".bad" has to go first; one generation is
    // kept.
    QFile::remove(defeituoso);
    QFile::rename(caminho, defeituoso);
}

QByteArray complementosEmJson(const QList<ComplementoDaLinha> &cs)
{
    QJsonArray a;
    for (const ComplementoDaLinha &c : cs)
        a.append(QJsonObject{{QStringLiteral("item"), c.ITEM},
                             {QStringLiteral("cditem"), c.CDITEM},
                             {QStringLiteral("cdcmp"), c.CDCMP},
                             {QStringLiteral("descricao"), c.DESCRICAO}});
    return QJsonDocument(a).toJson(QJsonDocument::Compact);
}

QList<ComplementoDaLinha> complementosDoJson(const QByteArray &bytes)
{
    const auto ilegivel = [](const QString &porque) {
        return Error(QStringLiteral("Arquivo Itens.sys.complementos ilegível: %1.").arg(porque));
    };
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(bytes, &e);
    if (e.error != QJsonParseError::NoError)
        throw ilegivel(e.errorString());
    if (!d.isArray())
        throw ilegivel(QStringLiteral("não é uma lista"));
    QList<ComplementoDaLinha> out;
    for (const QJsonValue &v : d.array()) {
        // toObject on another kind of value gives an empty object whose numbers read as 0, so the
        // check below catches it together with missing and non-positive codes. One bad entry
        // rejects the whole list.
        const QJsonObject o = v.toObject();
        ComplementoDaLinha c;
        c.ITEM = o.value(QStringLiteral("item")).toInt();
        c.CDITEM = o.value(QStringLiteral("cditem")).toInt();
        c.CDCMP = o.value(QStringLiteral("cdcmp")).toInt();
        if (!v.isObject() || c.ITEM <= 0 || c.CDITEM <= 0 || c.CDCMP <= 0
            || !o.value(QStringLiteral("descricao")).isString())
            throw ilegivel(QStringLiteral("complemento %1 incompleto").arg(out.size() + 1));
        c.DESCRICAO = o.value(QStringLiteral("descricao")).toString();
        out << c;
    }
    return out;
}

} // namespace

ArquivoDeItens::ArquivoDeItens(QString pasta)
    : m_pasta(std::move(pasta))
{
}

QString ArquivoDeItens::caminho() const
{
    return QDir(m_pasta).filePath(QStringLiteral("Itens.sys"));
}

QString ArquivoDeItens::caminhoDoId() const
{
    return caminho() + QStringLiteral(".venda");
}

QString ArquivoDeItens::caminhoDoDefeituoso() const
{
    return caminho() + QStringLiteral(".bad");
}

QString ArquivoDeItens::caminhoDaTabela() const
{
    return caminho() + QStringLiteral(".tabela");
}

QString ArquivoDeItens::caminhoDosComplementos() const
{
    return caminho() + QStringLiteral(".complementos");
}

bool ArquivoDeItens::existe() const
{
    return QFile::exists(caminho());
}

// Fields start, counted from 0, at: number 0, code 6, description 20, a fixed "0" 81, quantity 87,
// price 101, discount 115, total 129, weight 143, company 157. LerLinha cuts at these positions
// and MarcarCancelado writes into the description, so a changed width has to be changed in all
// three.
QString ArquivoDeItens::FormatarLinha(const LinhaDoArquivo &l)
{
    QString s;
    s += aDireita(QString::number(l.numero), 6);
    s += aDireita(l.cditem.trimmed(), 14);
    s += aDireita(l.deitem.left(LarguraDaDescricao), LarguraDaDescricao);
    s += aDireita(QStringLiteral("0"), 6);
    s += zeros(vezesDezMil(l.quantidade), 13) + u' ';
    s += zeros(vezesDezMil(l.preco), 13) + u' ';
    s += zeros(vezesDezMil(l.desconto), 13) + u' ';
    s += zeros(vezesDezMil(l.total), 13) + u' ';
    s += zeros(vezesDezMil(l.peso), 13) + u' ';
    s += zeros(QString::number(l.empitem), 6);
    return s;
}

LinhaDoArquivo ArquivoDeItens::LerLinha(const QString &s)
{
    // The company field starts at 157, so a line shorter than the full 163 is still accepted while
    // that field has at least one character.
    if (s.size() < 158)
        throw Error(QStringLiteral("Linha do arquivo Itens.sys ilegível: %1 caracteres, esperados %2.")
                        .arg(s.size())
                        .arg(Largura));
    LinhaDoArquivo l;
    bool ok = false;
    l.numero = s.mid(0, 5).trimmed().toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("Linha do arquivo Itens.sys ilegível: número de linha \"%1\".")
                        .arg(s.mid(0, 5).trimmed()));
    l.cditem = s.mid(6, 13).trimmed();
    l.deitem = s.mid(20, 61).trimmed();
    // Compares 60 columns although the description has 61: MarcarCancelado overwrites 60, so the
    // last one may still hold a letter of the old description.
    l.cancelada = s.mid(20, 60).trimmed() == TextoCancelado();
    l.quantidade = deDezMil(s.mid(87, 13), "quantidade");
    l.preco = deDezMil(s.mid(101, 13), "preço");
    l.desconto = deDezMil(s.mid(115, 13), "desconto");
    l.total = deDezMil(s.mid(129, 13), "total");
    l.peso = deDezMil(s.mid(143, 13), "peso");
    // The company is a plain integer. deDezMil serves for its number check and raw() gives the
    // same integer back: "000012" is 12, not 0.0012.
    l.empitem = int(deDezMil(s.mid(157), "empresa").raw());
    return l;
}

QStringList ArquivoDeItens::linhas() const
{
    QFile f(caminho());
    // A missing file counts as no lines, which lets GravaItens create it with the first one. A
    // file that exists but does not open throws, so GravaItens does not replace it with a shorter
    // one.
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível ler %1: %2").arg(f.fileName(), f.errorString()));
    QString texto = QStringDecoder("windows-1252").decode(f.readAll());
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList out = texto.split(u'\n');
    // A line end after the last line leaves an empty piece in the split. Blank lines are dropped
    // at the end; one in the middle stays and makes LerLinha throw.
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

void ArquivoDeItens::gravarTabela() const
{
    // "No table" is stored as no file, so the code of an earlier table does not linger for a
    // restore to pick up.
    if (m_codtab <= 0) {
        QFile::remove(caminhoDaTabela());
        return;
    }
    gravarSeguro(m_pasta, caminhoDaTabela(), QByteArray::number(m_codtab));
}

void ArquivoDeItens::gravarComplementos() const
{
    if (m_complementos.isEmpty()) {
        QFile::remove(caminhoDosComplementos());
        return;
    }
    gravarSeguro(m_pasta, caminhoDosComplementos(), complementosEmJson(m_complementos));
}

QList<ComplementoDaLinha> ArquivoDeItens::ComplementosGravados() const
{
    QFile f(caminhoDosComplementos());
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível ler %1: %2").arg(f.fileName(), f.errorString()));
    return complementosDoJson(f.readAll());
}

void ArquivoDeItens::DefinirTabela(int codtab)
{
    // Without a line file the code waits in the member until gravarLinhas writes it with the first
    // line.
    m_codtab = codtab > 0 ? codtab : 0;
    if (existe())
        gravarTabela();
}

int ArquivoDeItens::TabelaGravada() const
{
    QFile f(caminhoDaTabela());
    // Unlike the complements, a table file that is missing or does not read gives 0 instead of an
    // error, and the restore goes on without a table.
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    bool ok = false;
    const int codtab = f.read(32).trimmed().toInt(&ok);
    return ok && codtab > 0 ? codtab : 0;
}

void ArquivoDeItens::gravarLinhas(const QStringList &ls) const
{
    // The table and the complements first: a crash in between leaves lines
    // with their table and complements (an entry for a line not yet written
    // is dropped by the restore).
    gravarTabela();
    gravarComplementos();
    gravarSeguro(m_pasta, caminho(), codificar(ls));
}

void ArquivoDeItens::GravaItens(const LinhaDoArquivo &linha, const QList<ComplementoDaLinha> &complementos)
{
    QStringList ls = linhas();
    ls << FormatarLinha(linha);
    // Kept to undo the append in memory: after a failed write, the next good one would otherwise
    // store complements of a line that is not in the file.
    const QList<ComplementoDaLinha> antes = m_complementos;
    m_complementos << complementos;
    try {
        gravarLinhas(ls);
    } catch (const Error &) {
        m_complementos = antes;
        throw;
    }
}

void ArquivoDeItens::MarcarCancelado(int numero)
{
    QStringList ls = linhas();
    bool achou = false;
    for (QString &l : ls) {
        // Compared as text on the same 5 columns LerLinha reads. With no match the file is not
        // rewritten.
        if (l.left(5).trimmed() != QString::number(numero))
            continue;
        if (l.size() < 80)
            l = aDireita(l, 80);
        // Replaces 60 characters with exactly 60, so the quantity and the values behind them keep
        // their columns. They also keep their contents; the text alone marks the line as
        // cancelled.
        l.replace(20, 60, aDireita(TextoCancelado(), 60));
        achou = true;
    }
    if (achou)
        gravarLinhas(ls);
}

QList<LinhaDoArquivo> ArquivoDeItens::ler() const
{
    QList<LinhaDoArquivo> out;
    for (const QString &l : linhas())
        out << LerLinha(l);
    return out;
}

void ArquivoDeItens::Reescrever(const VendaDoPdv &venda)
{
    QStringList ls;
    const ListaDeLinhas &itens = venda.itens();
    for (int i = 0; i < itens.quantidade(); ++i) {
        const ListaDeLinhas::Linha &li = itens.linha(i);
        const ProdutoDaLinha &p = venda.produto(i);
        // The discount is not set below, so it is written as 0. Cancelled lines are written too,
        // with the text LerLinha recognises.
        LinhaDoArquivo l;
        l.numero = li.seq;
        l.cditem = QString::number(li.cditem);
        l.deitem = li.cancelado ? TextoCancelado() : li.deitem;
        l.quantidade = Currency::fromDouble(li.qtd);
        l.preco = li.Preco;
        l.total = li.Total;
        l.peso = p.pesolq;
        l.empitem = p.empitem;
        ls << FormatarLinha(l);
    }
    // Both members are taken from the sale before gravarLinhas, which writes the companion files
    // from them.
    m_codtab = venda.tabelaDePreco().codtab;
    m_complementos = venda.complementos();
    if (ls.isEmpty()) {
        QFile::remove(caminho());
        QFile::remove(caminhoDaTabela());
        QFile::remove(caminhoDosComplementos());
    } else {
        gravarLinhas(ls);
    }
}

void ArquivoDeItens::GravarIdDaVenda(const QString &id)
{
    gravarSeguro(m_pasta, caminhoDoId(), id.toLatin1());
}

QString ArquivoDeItens::IdDaVenda() const
{
    QFile f(caminhoDoId());
    // A missing or unreadable id file gives an empty id, which ExtrairItens treats as a sale that
    // was not being saved.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll()).trimmed();
}

void ArquivoDeItens::Apagar()
{
    // The lines go first: a crash in between leaves only the id, which
    // restores nothing.
    QFile::remove(caminho());
    QFile::remove(caminhoDoId());
    QFile::remove(caminhoDaTabela());
    QFile::remove(caminhoDosComplementos());
}

void ArquivoDeItens::Separar()
{
    // With the lines moved away existe() turns false, so the next restore does not stumble over
    // the same file.
    separar(caminho());
    QFile::remove(caminhoDoId());
    QFile::remove(caminhoDaTabela());
    // The complements go aside with their lines.
    if (QFile::exists(caminhoDosComplementos()))
        separar(caminhoDosComplementos());
}

ResultadoDaRestauracao ExtrairItens(ArquivoDeItens &arquivo, VendaDoPdv &venda, const FonteDaRestauracao &fonte,
                                    QString *erro)
{
    // An id without lines is a leftover; it is removed so that it is not matched with the lines of
    // a later sale.
    if (!arquivo.existe()) {
        QFile::remove(arquivo.caminhoDoId());
        return ResultadoDaRestauracao::SemArquivo;
    }
    try {
        // Checked before the lines are read: a crash after the sale reached the database but
        // before Apagar leaves both files, and a restore would offer the same items for sale
        // again. An id the database does not know lets the restore go on, and so does an unset
        // vendaGravada.
        const QString id = arquivo.IdDaVenda();
        if (!id.isEmpty() && fonte.vendaGravada && fonte.vendaGravada(id)) {
            arquivo.Apagar();
            return ResultadoDaRestauracao::JaGravada;
        }
        // All lines are parsed before the sale is touched, so one that LerLinha rejects ends the
        // restore with `venda` unchanged.
        const QList<LinhaDoArquivo> ls = arquivo.ler();
        // The lines keep the prices they were sold at; the table prices the
        // next scans and is saved as the sale's. One that is gone is none.
        const int codtab = arquivo.TabelaGravada();
        std::optional<TabelaDePreco> tabela;
        if (codtab > 0 && fonte.tabela)
            tabela = fonte.tabela(codtab);
        venda.definirTabelaDePreco(tabela ? *tabela : TabelaDePreco{});
        // Complements that cannot be read cost the lines nothing: they come
        // back without them, the file is kept aside and the cashier told.
        QList<ComplementoDaLinha> complementos;
        QString falhaDosComplementos;
        try {
            complementos = arquivo.ComplementosGravados();
        } catch (const Error &e) {
            falhaDosComplementos = e.message();
            separar(arquivo.caminhoDosComplementos());
        }
        venda.cabecalho().TOTNF_V = Currency();
        for (const LinhaDoArquivo &l : ls) {
            if (l.cancelada)
                continue;
            bool ok = false;
            const int codigo = l.cditem.toInt(&ok);
            if (!ok)
                throw Error(QStringLiteral("Linha do arquivo Itens.sys ilegível: código \"%1\".").arg(l.cditem));
            // Called without a test, so `produto` must be set, unlike `tabela` and `vendaGravada`.
            // A product that is gone drops its line without an error.
            const std::optional<ProdutoDaLinha> p = fonte.produto(codigo);
            if (!p || p->cditem == 0)
                continue;
            const int numero = venda.AdicionarItem(*p, l.preco, l.quantidade, fonte.cdven, fonte.cdemp);
            // Matched by the file's line number and the product, so an entry whose line was not
            // written is dropped. `c` is a copy, which keeps the file's numbers in the list for
            // the lines still to come.
            for (ComplementoDaLinha c : std::as_const(complementos))
                if (c.ITEM == l.numero && c.CDITEM == codigo) {
                    c.ITEM = numero;
                    venda.RegistrarComplemento(c);
                }
        }
        // MarcarCancelado finds lines by number and the file still has the old ones, so it is
        // rewritten before the sale goes on. When no line came back, this removes the files.
        arquivo.Reescrever(venda);
        // A sale not yet saved keeps no id: its next save gives it a new one.
        QFile::remove(arquivo.caminhoDoId());
        // Restaurada can carry a message too, so the caller has to look at `erro` and not just at
        // the result. It is emptied when there is nothing to tell.
        if (erro)
            *erro = falhaDosComplementos;
        return ResultadoDaRestauracao::Restaurada;
    } catch (const Error &e) {
        if (erro)
            *erro = e.message();
        arquivo.Separar();
        return ResultadoDaRestauracao::Falhou;
    }
}

} // namespace vx::sales
