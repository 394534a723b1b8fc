#pragma once

#include "app/forms/ServidorDeBanco.h"
#include "core/util/QtForward.h"

#include <QDialog>
#include <QList>
#include <QStringList>

namespace vx::shell {
class IContextoDoMenu;
class IImpressoraDeCupom;
class IPortaDeImpressao;
}

namespace vx::app::forms {

// The text-printer dialog: the printers registered for the company (the
// one used last on this terminal preselected) and, on OK, the text to a
// file, a port or the receipt printer. With the caption "Identifique o
// servidor de Banco de Dados" it is the start-up chooser of the database
// server instead (see DefinirServidores).
class TImprimir final : public QDialog
{
    Q_OBJECT
public:
    static constexpr const char *CaptionDoEscolhedor = "Identifique o servidor de Banco de Dados";

    TImprimir(shell::IContextoDoMenu &contexto, shell::IPortaDeImpressao &porta, shell::IImpressoraDeCupom *cupom,
              QWidget *parent = nullptr);

    // Lists the printers (a database error reaches the caller before the
    // dialog shows), shows the dialog modally and prints on OK. True when
    // the text went to a file, a port or the receipt printer.
    bool execute(const QStringList &Conteudo);

    // The server chooser: the lines of "servidor.txt", their names listed.
    void DefinirServidores(const QList<LinhaDeServidor> &servidores);
    // Writes the connection file for the chosen server (PostgreSQL, the
    // program's server engine).
    void AplicarServidorEscolhido();
    bool EscolhaDeServidor() const;

    QLabel *Image1;
    QLabel *Label1;
    QListWidget *lb;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    // The text on screen as pages, with "Salvar como PDF": for a terminal
    // with no text printer, or to look before printing. Nothing is printed
    // (execute returns false) and no print is counted.
    QPushButton *btVisualizar;
    // Set by some callers; the list is always the company's (see execute).
    QString TodasImpressoras;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BitBtn1Click();
    void imprimir(const QString &local);

    shell::IContextoDoMenu &m_contexto;
    shell::IPortaDeImpressao &m_porta;
    shell::IImpressoraDeCupom *m_cupom;
    QStringList portas;
    QString texto;
    bool retorno = false;
    bool m_visualizar = false;
    QList<LinhaDeServidor> m_servidores;
};

} // namespace vx::app::forms
