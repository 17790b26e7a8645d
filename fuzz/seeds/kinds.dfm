object Form1: TForm1
  Left = -18
  Caption = 'It''s a form'
  Font.Style = [fsBold, fsItalic]
  object Memo2: TMemo
    Lines.Strings = (
      ''
      'second')
    TabOrder = 2
  end
end
