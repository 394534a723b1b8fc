#include "sales/counter/ArquivoDeItens.h"

#include "sales/counter/VendaDoPdv.h"

#include "core/util/Error.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <unistd.h>

namespace vx::sales {

namespace {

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
    return QString::number(v.raw());
}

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
    QStringEncoder enc("windows-1252");
    QByteArray out;
    for (const QString &l : linhas) {
        out += enc.encode(l);
        out += "\r\n";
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

bool ArquivoDeItens::existe() const
{
    return QFile::exists(caminho());
}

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
    l.cancelada = s.mid(20, 60).trimmed() == TextoCancelado();
    l.quantidade = deDezMil(s.mid(87, 13), "quantidade");
    l.preco = deDezMil(s.mid(101, 13), "preço");
    l.desconto = deDezMil(s.mid(115, 13), "desconto");
    l.total = deDezMil(s.mid(129, 13), "total");
    l.peso = deDezMil(s.mid(143, 13), "peso");
    l.empitem = int(deDezMil(s.mid(157), "empresa").raw());
    return l;
}

QStringList ArquivoDeItens::linhas() const
{
    QFile f(caminho());
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível ler %1: %2").arg(f.fileName(), f.errorString()));
    QString texto = QStringDecoder("windows-1252").decode(f.readAll());
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList out = texto.split(u'\n');
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

void ArquivoDeItens::gravarTabela() const
{
    if (m_codtab <= 0) {
        QFile::remove(caminhoDaTabela());
        return;
    }
    QDir().mkpath(m_pasta);
    QSaveFile f(caminhoDaTabela());
    if (!f.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Não foi possível gravar %1: %2").arg(caminhoDaTabela(), f.errorString()));
    f.write(QByteArray::number(m_codtab));
    if (!f.flush() || ::fsync(f.handle()) != 0 || !f.commit())
        throw Error(QStringLiteral("Não foi possível gravar %1: %2").arg(caminhoDaTabela(), f.errorString()));
}

void ArquivoDeItens::DefinirTabela(int codtab)
{
    m_codtab = codtab > 0 ? codtab : 0;
    if (existe())
        gravarTabela();
}

int ArquivoDeItens::TabelaGravada() const
{
    QFile f(caminhoDaTabela());
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    bool ok = false;
    const int codtab = f.read(32).trimmed().toInt(&ok);
    return ok && codtab > 0 ? codtab : 0;
}

void ArquivoDeItens::gravarLinhas(const QStringList &ls) const
{
    // The table first: a crash in between leaves lines with their table.
    gravarTabela();
    QDir().mkpath(m_pasta);
    QSaveFile f(caminho());
    if (!f.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Não foi possível gravar %1: %2").arg(caminho(), f.errorString()));
    f.write(codificar(ls));
    // The bytes reach the disk before the new file takes the old one's name.
    if (!f.flush() || ::fsync(f.handle()) != 0 || !f.commit())
        throw Error(QStringLiteral("Não foi possível gravar %1: %2").arg(caminho(), f.errorString()));
}

void ArquivoDeItens::GravaItens(const LinhaDoArquivo &linha)
{
    QStringList ls = linhas();
    ls << FormatarLinha(linha);
    gravarLinhas(ls);
}

void ArquivoDeItens::MarcarCancelado(int numero)
{
    QStringList ls = linhas();
    bool achou = false;
    for (QString &l : ls) {
        if (l.left(5).trimmed() != QString::number(numero))
            continue;
        if (l.size() < 80)
            l = aDireita(l, 80);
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
    m_codtab = venda.tabelaDePreco().codtab;
    if (ls.isEmpty()) {
        QFile::remove(caminho());
        QFile::remove(caminhoDaTabela());
    } else {
        gravarLinhas(ls);
    }
}

void ArquivoDeItens::GravarIdDaVenda(const QString &id)
{
    QDir().mkpath(m_pasta);
    QSaveFile f(caminhoDoId());
    if (!f.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Não foi possível gravar %1: %2").arg(caminhoDoId(), f.errorString()));
    f.write(id.toLatin1());
    if (!f.flush() || ::fsync(f.handle()) != 0 || !f.commit())
        throw Error(QStringLiteral("Não foi possível gravar %1: %2").arg(caminhoDoId(), f.errorString()));
}

QString ArquivoDeItens::IdDaVenda() const
{
    QFile f(caminhoDoId());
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
}

void ArquivoDeItens::Separar()
{
    QFile::remove(caminhoDoDefeituoso());
    QFile::rename(caminho(), caminhoDoDefeituoso());
    QFile::remove(caminhoDoId());
    QFile::remove(caminhoDaTabela());
}

ResultadoDaRestauracao ExtrairItens(ArquivoDeItens &arquivo, VendaDoPdv &venda, const FonteDaRestauracao &fonte,
                                    QString *erro)
{
    if (!arquivo.existe()) {
        QFile::remove(arquivo.caminhoDoId());
        return ResultadoDaRestauracao::SemArquivo;
    }
    try {
        const QString id = arquivo.IdDaVenda();
        if (!id.isEmpty() && fonte.vendaGravada && fonte.vendaGravada(id)) {
            arquivo.Apagar();
            return ResultadoDaRestauracao::JaGravada;
        }
        const QList<LinhaDoArquivo> ls = arquivo.ler();
        // The lines keep the prices they were sold at; the table prices the
        // next scans and is saved as the sale's. One that is gone is none.
        const int codtab = arquivo.TabelaGravada();
        std::optional<TabelaDePreco> tabela;
        if (codtab > 0 && fonte.tabela)
            tabela = fonte.tabela(codtab);
        venda.definirTabelaDePreco(tabela ? *tabela : TabelaDePreco{});
        venda.cabecalho().TOTNF_V = Currency();
        for (const LinhaDoArquivo &l : ls) {
            if (l.cancelada)
                continue;
            bool ok = false;
            const int codigo = l.cditem.toInt(&ok);
            if (!ok)
                throw Error(QStringLiteral("Linha do arquivo Itens.sys ilegível: código \"%1\".").arg(l.cditem));
            const std::optional<ProdutoDaLinha> p = fonte.produto(codigo);
            if (!p || p->cditem == 0)
                continue;
            venda.AdicionarItem(*p, l.preco, l.quantidade, fonte.cdven, fonte.cdemp);
        }
        arquivo.Reescrever(venda);
        // A sale not yet saved keeps no id: its next save gives it a new one.
        QFile::remove(arquivo.caminhoDoId());
        return ResultadoDaRestauracao::Restaurada;
    } catch (const Error &e) {
        if (erro)
            *erro = e.message();
        arquivo.Separar();
        return ResultadoDaRestauracao::Falhou;
    }
}

} // namespace vx::sales
