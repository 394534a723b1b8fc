#pragma once

#include <QList>
#include <QPoint>
#include <QString>

namespace vx::devices {

// One bank's cheque layout: where each field goes, in millimetres.
struct TVIVoPosCheque
{
    int CodBanco = 0;
    QString Nome;
    QPoint Valor, Extenso, Favorecido, Cidade, Dia, Mes, Ano, Complemento;
    void Clear() { *this = TVIVoPosCheque(); }
};

// The banks' layouts, from the layouts file (INI form) or from the
// built-in layouts of nine banks when there is no file.
class TVIVoPosCheques
{
public:
    // Empty names take the defaults: "VIVoPosCheque.ini" in the Vendrix
    // home and the built-in "VIVoPosCheque".
    explicit TVIVoPosCheques(const QString &APosChequeIni = {}, const QString &AResourceName = {});

    QString FileName() const { return m_fileName; }
    // "Arquivo: %s não encontrado" for a name whose file does not exist.
    void setFileName(const QString &nome);
    QString ResourceName() const { return m_resourceName; }
    void setResourceName(const QString &nome);
    QPoint Dimensao{154, 93};
    int BancoPadrao = 0;

    void Clear();
    void Load();
    // The bank's layout, or the default bank's when asked; nullptr when none.
    const TVIVoPosCheque *FindPosCheque(int ACodBanco, bool UsaPadraoSeNaoAchar = true);
    const QList<TVIVoPosCheque> &Lista() const { return m_lista; }

    // Reads layouts from their INI text.
    void CarregarTexto(const QString &texto);
    static QString TextoEmbutido();

private:
    QString m_fileName;
    QString m_resourceName;
    QList<TVIVoPosCheque> m_lista;
    bool m_carregado = false;
};

// The bank number of a CMC-7 line (its first three digits); 0 when there is none.
int BancoDoCMC7(const QString &linha);

} // namespace vx::devices
